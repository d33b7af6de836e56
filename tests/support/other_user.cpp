#include "support/other_user.h"

#include <unistd.h>

bool have_setpriv() {
  for (const char* p : {"/usr/bin/setpriv", "/bin/setpriv", "/usr/sbin/setpriv"})
    if (access(p, X_OK) == 0) return true;
  return false;
}

std::vector<std::string> as_nobody() {
  return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}
