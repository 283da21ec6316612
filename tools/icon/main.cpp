// Writes the application's icon as PNG files, one per size, for installing:
//   scala40-icon DIR   ->  DIR/16x16/apps/scala40.png ... DIR/256x256/apps/scala40.png
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "art/Icon.hpp"

// Draws the icon at six sizes, from small to large, and saves each as a PNG in its own size folder
// below the one given. The first file cairo cannot write ends the run with status 1, so the
// smaller sizes may already be there.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: scala40-icon CARTELLA\n");
        return 2;
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const Picture p = art::appIcon(size);
        const std::string s = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (s + "x" + s) / "apps";
        std::filesystem::create_directories(dir);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Copied row by row because cairo may pad a row to its stride, while the picture's rows
        // follow each other without gaps.
        for (int y = 0; y < p.height; ++y) std::memcpy(data + y * stride, &p.argb[size_t(y) * p.width], size_t(p.width) * 4);
        // Cairo must hear of pixels written directly before it uses the surface again.
        cairo_surface_mark_dirty(surface);
        const cairo_status_t st = cairo_surface_write_to_png(surface, (dir / "scala40.png").c_str());
        cairo_surface_destroy(surface);
        if (st != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "scala40-icon: %s\n", cairo_status_to_string(st));
            return 1;
        }
    }
    return 0;
}
