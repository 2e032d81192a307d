/*
 * Declares a test class whose private slots Qt Test finds by name and runs in the order they stand
 * here. A slot ending in _data is no test of its own: it runs just before its namesake and fills
 * the table whose rows the namesake is then run with, one call a row. Both names must therefore
 * change together.
 */
#pragma once

#include <QObject>

// The mail layer against real servers on 127.0.0.1.
class MailTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. If it fails, Qt Test runs none of the tests.
    void initTestCase();

    void onlineCheck_data();
    void onlineCheck();

    void connectAndSendTwice();
    void mechanisms_data();
    void mechanisms();
    void startTls();
    void startTlsUntrustedCertificate();
    void startTlsRefusedNeverLogsIn_data();
    void startTlsRefusedNeverLogsIn();
    void implicitTls();
    void caFileRefused_data();
    void caFileRefused();
    void caFileSizeLimit_data();
    void caFileSizeLimit();
    void wipeOverwrites();
    void connectFails_data();
    void connectFails();
    void droppedSession_data();
    void droppedSession();
    void refusedRecipientEndsSession();
    void connectAgainEndsOldSession();
    void overtakenConnectLeavesSessionAlone();
    void idleSessionStaysUsable_data();
    void idleSessionStaysUsable();
    void replyWaitRunsItsLength();
    void quit();
    void concurrentConnectsTakeTurns();
    void suggestionsArriveIntact_data();
    void suggestionsArriveIntact();
    void badAddressesRejected_data();
    void badAddressesRejected();
    void refusedConnectKeepsTheSession_data();
    void refusedConnectKeepsTheSession();
    void stalledUploadFails();
    void sendWithoutSession();
    void sendRejectsBadAddresses();

    void settingsEntryProbeDown();
    void settingsEntryBadRecipient();
};
