#pragma once
// Edits of many assignments at once, shared by the main window and qvctl: swapping or copying
// what two keys do on one layer, and copying, swapping or clearing whole layers. A key's
// assignment is its slot's kind, code and content, moved as one. Each edit answers whether it
// changed the document; out-of-range keys or layers change nothing. Modified is the caller's.
class ConfigDocument;

bool SwapKeys(ConfigDocument& doc, int layer, int keyA, int keyB);
// The assignment of `from` becomes `to`'s as well (a deep copy of its content).
bool CopyKey(ConfigDocument& doc, int layer, int from, int to);
bool CopyLayer(ConfigDocument& doc, int from, int to);
bool SwapLayers(ConfigDocument& doc, int layerA, int layerB);
// Every key of the layer loses its assignment (kind "not set", no code, no content).
bool ClearLayer(ConfigDocument& doc, int layer);
