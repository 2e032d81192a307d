#pragma once
// Composes the main window from the written picture files the way the main
// form lays it out, so that the artwork can be looked at as a whole.

#include <QString>

namespace art {

// Writes window_*.png (and window_*@2x.png) into outDir from the pictures
// in pictureDir. Returns false when a picture is missing.
bool writePreviews(const QString& pictureDir, const QString& outDir);

} // namespace art
