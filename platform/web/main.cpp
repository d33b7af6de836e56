// The browser game: the real MAIN over the web backend, in the page's
// working directory once the page has laid out its files, recorded when the
// page asks for it, silent with ?mute in its address.
#include "platform/platform.h"
#include "platform/web/web.h"

int main() {
  torix_web_prepare_files();
  web::record_start();
  web::host_page();
  view::note_mute_setting(torix_web_mute_wanted());
  MAIN();
  return 0;
}
