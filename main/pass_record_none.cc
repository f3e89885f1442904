// The record the web page reads (pass_record.h), in the console builds: none. The calls are
// empty, so that once inlined (the release build is link-time optimised) a pass costs nothing more.
#include "pass_record.h"

namespace PassRecord {

void Asking(Asked, int) {}

void LanguageChosen(Language) {}

void RecordPass(int, const SiteRead&, const SiteRead&, double, double) {}

}  // namespace PassRecord
