#pragma once
// The list of the skin's pictures, written by the build from the files in
// skin/pictures, so that finding a picture by name reads nothing of the
// compiled-in pictures themselves: listing the resources would touch a page
// of every picture's data.

namespace skin {

struct CatalogueEntry {
    const char* name; // base name, "@2x" included: "key_7_normal", "phone@2x",
                      // a language's "en/bar_basic_normal"
    const char* path; // resource path: ":/skin/key_7_normal.bmp"
    // The resource bundle that stores it, whose pictures lie together in the
    // program: "first_frame", "pictures" (the design's others) or the
    // language's ("zh_TW", "en").
    const char* bundle;
};

extern const CatalogueEntry catalogue[];
extern const int catalogueSize;

// The shapes skin_generator worked out (pictures/shapes.txt): for each
// shaped picture, the rectangles of its 1x pixels that are not magenta, in
// the order of a region (top to bottom, left to right).
struct ShapeRect {
    const char* name;
    int left, top, width, height;
};

extern const ShapeRect shapes[];
extern const int shapesSize;

// The pictures of the first frame (skin/first_frame.txt).
extern const char* const firstFrame[];
extern const int firstFrameSize;

} // namespace skin
