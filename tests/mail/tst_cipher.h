/*
 * Declares a Qt Test class whose three tests each take data rows.
 */
#pragma once

#include <QObject>

class CipherTest : public QObject {
    Q_OBJECT

private slots:
    void hexToBytes_data();
    void hexToBytes();
    void decipher_data();
    void decipher();
    void roundTrip_data();
    void roundTrip();
};
