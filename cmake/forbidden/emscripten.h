#error "backend header in backend-neutral code: only src/backends and src/app may include SDL, GL, EGL or emscripten"
