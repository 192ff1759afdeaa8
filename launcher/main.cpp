/*
 * Hands browser, scheme and host to RunProductLauncher and returns its result.
 */
#include "launcher/product_launcher.h"

int main() {
  return RunProductLauncher({VANTREL_BROWSER, VANTREL_PRODUCT_SCHEME, VANTREL_PRODUCT_HOST});
}
