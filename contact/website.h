#pragma once
// The maker's website, the update question and the usage agreement.

#include <string>

struct Settings;

// Hands an address to the default web browser. A host-form address, written
// without a scheme, gets "http://" in front, because desktop launchers need a
// scheme to pick the browser. Nothing is reported on failure and nothing
// waits for the browser.
void 打开网址(const std::string& address);

// "访问官网" and the home soft key.
void 访问官网(const Settings& settings);
