// The stb implementations that Debian's libstb ships compiled for the desktop build: the
// browser build compiles them from the same headers.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
