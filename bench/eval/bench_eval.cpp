// Cost of one equals computation (translate, then evaluate) for a short sum,
// a scientific expression, long expressions of mixed keys, whose cost must
// grow linearly with their length, and display-long texts whose exact values
// would grow without the exact bound.

#include "eval/evaluate.h"
#include "eval/translate.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Number of whole characters of a UTF-8 text.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// An expression of about `length` characters made of every kind of key: digits,
// points, the four operators, parentheses, powers, factorials, roots,
// constants and the five functions.
std::string mixedExpression(std::size_t length) {
    static const std::string units[] = {
        "12.5+",    "sin(30)×",  "3-",     "!4÷",   "2+",      "√16×",
        "2^3-",     "log(100)+", "In(5)×", "e-",    "π+",      "(7-2)×",
        "cos(60)-", "tan(45)÷",  "4+",     "0.25×", "log(7)-", "9+",
    };
    std::string text;
    std::size_t count = 0; // characters of text, kept as it grows
    std::size_t i = 0;
    while (count < length - 1) {
        const std::string& unit = units[i++ % std::size(units)];
        if (count + characters(unit) + 1 > length)
            break;
        text += unit;
        count += characters(unit);
    }
    for (; count < length - 1; ++count)
        text += count % 2 == 0 ? "1" : "+";
    if (text.back() == '+')
        text.back() = '1';
    return text + "1";
}

void run(benchmark::State& state, const std::string& display) {
    for (auto _ : state) {
        std::string result = evaluate(translate(display, verimo::eval::AngleUnit::Degrees));
        benchmark::DoNotOptimize(result);
    }
    state.counters["chars"] = static_cast<double>(characters(display));
    state.counters["ok"] =
        evaluate(translate(display, verimo::eval::AngleUnit::Degrees)).empty() ? 0 : 1;
}

void BM_Sum(benchmark::State& state) {
    run(state, "12+3");
}

void BM_Scientific(benchmark::State& state) {
    run(state, "sin(30)+log(2)×!5^2");
}

void BM_Mixed(benchmark::State& state) {
    run(state, mixedExpression(static_cast<std::size_t>(state.range(0))));
}

// 10^300×10^300×…: a numerator that passes the exact bound after seven
// factors.
void BM_GrowingProduct(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text += "10^300×";
    run(state, text + "1");
}

// 1÷3+1÷7+1÷11+…: a denominator that passes the exact bound.
void BM_GrowingDenominator(benchmark::State& state) {
    std::string text = "1";
    for (int k = 3; text.size() < static_cast<std::size_t>(state.range(0)); k += 4)
        text += "+1÷" + std::to_string(k);
    run(state, text);
}

} // namespace

BENCHMARK(BM_Sum);
BENCHMARK(BM_Scientific);
BENCHMARK(BM_Mixed)->Arg(1000)->Arg(10000)->Arg(1000000)->Arg(2000000)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(BM_GrowingProduct)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowingDenominator)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
