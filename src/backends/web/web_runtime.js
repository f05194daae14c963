// Helpers the web backend's EM_JS code shares, placed in the module's scope (--pre-js).

// A copy of a JavaScript text in the program's memory (UTF-8, NUL-terminated); the C++ side
// frees it.
function vxNewUTF8(text) {
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}
