// Built only by the test that checks backend-neutral code cannot include SDL.
#include <SDL2/SDL.h>
int vx_forbidden_include_probe() { return 0; }
