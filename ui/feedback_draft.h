#pragma once
// What the user typed into the feedback form and has not sent successfully.
// It outlives the contact window: the calculator window keeps it for the run
// of the program and hands it to every opening of the contact window, which fills a
// ready form from it and leaves its texts in it when it closes. Nothing of it
// is saved.

#include <QString>

struct FeedbackDraft {
    QString suggestion;
    QString contactType;
    QString contact;

    bool empty() const { return suggestion.isEmpty() && contact.isEmpty(); }
    bool operator==(const FeedbackDraft&) const = default;
};
