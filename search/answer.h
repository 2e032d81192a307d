#pragma once
// What the search answers. Text typed into the desktop's search that forms an
// expression gives one result, the text equals would show for it in degrees;
// anything else gives none.

#include <QString>
#include <QStringList>
#include <optional>

struct SearchAnswer {
    // The typed text: the desktop hands it back to open the result.
    QString id;
    // The result text, as equals shows it.
    QString title;
    // The expression as typed.
    QString description;
};

// The desktop's search terms (what was typed, split at white space) as one
// text, the terms separated by a space.
QString typedText(const QStringList& terms);

// The display text for a typed text: the white space between its terms goes.
QString expressionOf(const QString& typed);

// The one result for a typed text, or none: when it is no expression (it
// needs a digit or a constant, and an operator or a function), or when equals
// would show the empty result or the error text.
std::optional<SearchAnswer> answerFor(const QString& typed);
