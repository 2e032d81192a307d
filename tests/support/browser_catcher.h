#pragma once
// Takes the addresses the program hands to the web browser while it lives, so
// that tests can read them and no browser starts.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class BrowserCatcher : public QObject {
    Q_OBJECT
public:
    BrowserCatcher() {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~BrowserCatcher() override {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};
