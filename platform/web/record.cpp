// A page opened with ?record records the session (platform/record) into a
// folder in memory, with a copy of the cube file as the session found it.
// The page offers both files for download while the game runs and
// downloads them when it ends. Whenever the game hands the thread to the
// page, the page is given the lines the file still lacks, so that a
// download then holds the session up to that moment.
#include "platform/record/recorder.h"
#include "platform/web/web.h"

namespace {
const char* const SCRIPT = "/record/torix-session.txt";
}

namespace web {

void record_start() {
  if (!torix_web_record_wanted()) return;
  if (record::start(SCRIPT, "# A TORIX session, recorded in the browser (?record).")) {
    torix_web_record_open(SCRIPT);
  }
}

void record_hold() {
  if (!record::on()) return;
  record::flush();
  torix_web_record_tail(record::pending().c_str());
}

void record_end() {
  if (!record::on()) return;
  record::end();
  torix_web_record_done();
}

}  // namespace web
