#pragma once
// The maker's website, the update question and the usage agreement.

#include <QString>
#include <functional>
#include <string>

struct Settings;

// Hands an address to the default web browser. A host-form address, written
// without a scheme, gets "http://" in front, because desktop launchers need a
// scheme to pick the browser. Nothing is reported on failure and nothing
// waits for the browser.
void openAddress(const std::string& address);

// "访问官网" and the home soft key.
void visitWebsite(const Settings& settings);

// "检测更新": asks whether to look for a newer version on the website and
// opens it on Yes. No version is compared and nothing is downloaded.
void checkForUpdate(const Settings& settings);

// The usage agreement: twelve lines joined by CR LF, without a break after
// the last one.
QString agreementText();

// "协议声明(必看)": shows the agreement in an information box.
void showAgreement();
