#pragma once

#include <QObject>

// The mail layer with a libcurl that refuses one option: the probe, the
// connect and the send fail before anything reaches a server.
class CurlRefusalTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void probe_data();
    void probe();
    void connect_data();
    void connect();
    void send_data();
    void send();
};
