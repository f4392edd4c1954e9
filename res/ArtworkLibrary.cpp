// The artwork library holds the window images as resources, registered when it is loaded.
// This one function lets the program tell it from any other library of the same name.
extern "C" __attribute__((visibility("default"))) int QvArtworkFormat() { return 1; }
