// Watches the X screen from outside for the start-up benchmark: prints
// "ready" once connected, then polls the root window's pixels and prints
// "painted <CLOCK_MONOTONIC ns>" at the first poll where any pixel is no
// longer the white of the root (the server runs with -wr). Measures programs
// that do not report their own first frame (galculator), and ours the same
// way for a fair ratio. Gives up after 10 s.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::int64_t now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

bool anyNotWhite(xcb_connection_t* c, const xcb_screen_t* screen) {
    auto cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                screen->width_in_pixels, screen->height_in_pixels, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
    if (!reply)
        return false;
    // 24-bit screens come as 32 bits a pixel.
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
    const int count = xcb_get_image_data_length(reply) / 4;
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = (pixels[i] & 0xffffff) != 0xffffff;
    std::free(reply);
    return found;
}

} // namespace

int main() {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 2;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_screen_t* screen = it.data;
    std::printf("ready\n");
    std::fflush(stdout);
    const std::int64_t deadline = now() + 10'000'000'000LL;
    while (now() < deadline) {
        if (anyNotWhite(c, screen)) {
            std::printf("painted %lld\n", static_cast<long long>(now()));
            std::fflush(stdout);
            xcb_disconnect(c);
            return 0;
        }
        const timespec pause{0, 500'000};
        nanosleep(&pause, nullptr);
    }
    xcb_disconnect(c);
    return 1;
}
