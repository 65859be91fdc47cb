// The one place where stb_image_write's implementation is compiled (without our warnings).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
