// The size of an X drawable that is gone reads as empty. Xlib leaves the answers of XGetGeometry
// unset when the request fails; the GL driver's software path on GLX asks a window's size this
// way for each frame and takes the answers unchecked, so for a window that another client
// destroyed it took whatever its stack held as the size, and its rasteriser threads then wrote
// outside the buffers it had made (a crash during the swap, or a corrupted heap at the close).
//
// Like the leak checker's list, this goes into every program that links the host layer, not into
// the library: the program's own definition is the one every library of the process finds first,
// the driver included. It calls Xlib's and, on a failure, sets every answer to 0: an empty
// drawable at 0,0, which the driver draws nothing into. A success is passed on as it is.
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                               unsigned*);

GetGeometry xlibGetGeometry() {
  static const GetGeometry xlib = reinterpret_cast<GetGeometry>(dlsym(RTLD_NEXT, "XGetGeometry"));
  return xlib;
}

}  // namespace

extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y,
                               unsigned* width, unsigned* height, unsigned* border, unsigned* depth) {
  const GetGeometry xlib = xlibGetGeometry();
  const Status status = xlib ? xlib(display, drawable, root, x, y, width, height, border, depth) : 0;
  if (status == 0) {
    *root = 0;
    *x = *y = 0;
    *width = *height = *border = *depth = 0;
  }
  return status;
}
