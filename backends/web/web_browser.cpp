/*
 * Opens a web address through the page once isWebAddress accepts it; a refusal at either step is
 * logged and returned as false.
 */
#include "backends/web/web_browser.h"

#include <string>

#include "backends/web/page_calls.h"

namespace tr::web {

bool WebBrowser::open(std::string_view url) {
  // A string_view need not end in a null, which c_str() guarantees.
  const std::string address(url);
  if (!isWebAddress(url)) {
    log_.message("refused to open \"" + address + "\": only http: and https: addresses are opened");
    return false;
  }
  if (!tr_browser_open(address.c_str())) {
    log_.message("the browser did not open " + address + " (a pop-up blocker may have stopped it)");
    return false;
  }
  return true;
}

}  // namespace tr::web
