/*
 * Declares the tests of the mail text for Qt Test, which calls each test slot once for every row
 * that its _data namesake adds.
 */
#pragma once

#include <QObject>

class MailMessageTest : public QObject {
    Q_OBJECT

private slots:
    void composesSuggestionBody();
    void base64_data();
    void base64();
    void convertsToGbk_data();
    void convertsToGbk();
    void subject_data();
    void subject();
    void subjectWordsDecodeWhole_data();
    void subjectWordsDecodeWhole();
    void date_data();
    void date();
    void addresses_data();
    void addresses();
    void message_data();
    void message();
    void headerLines();
};
