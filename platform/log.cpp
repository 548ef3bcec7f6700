/*
 * Writes each message as a prefixed line and flushes it, so it does not wait in the buffer.
 */
#include "platform/log.h"

namespace tr {

void StreamLog::message(std::string_view text) {
  out_ << "threerooms: " << text << '\n';
  out_.flush();
}

}  // namespace tr
