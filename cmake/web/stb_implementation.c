/* The stb implementations the browser build links, as Debian's libstb holds them for the host:
   stb_truetype packs glyphs with stb_rect_pack, so the packer comes first. */
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
