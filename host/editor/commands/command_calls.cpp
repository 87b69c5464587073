// The editor's side of the ADS calls that send tokens to the command processor: acedCommandS
// and acedCommandC with its callback.
#include "editor/commands/command_calls.h"

#include "editor/editor.h"

namespace zyn::editor {

bool readCommandTokens(int rtype, va_list ap, std::vector<Token>& out) {
  for (int type = rtype; type != RTNONE; type = va_arg(ap, int)) {
    Token t;
    switch (type) {
      case RTSTR: {
        const ACHAR* s = va_arg(ap, const ACHAR*);
        t = Token::word(s ? s : L"");
        break;
      }
      case RTPOINT:
      case RT3DPOINT: {
        const ads_real* p = va_arg(ap, const ads_real*);
        if (!p) return false;
        t = Token::at({p[X], p[Y], type == RT3DPOINT ? p[Z] : 0.0});
        break;
      }
      case RTREAL:
      case RTANG:
      case RTORINT: t = Token::number(va_arg(ap, double)); break;
      case RTSHORT:
      case RTLONG: t = Token::whole(int32_t(va_arg(ap, int))); break;
      case RTENAME:
      case RTPICKS: {
        const int64_t* n = va_arg(ap, const int64_t*);
        if (!n) return false;
        t.kind = type == RTENAME ? Token::Entity : Token::Selection;
        t.name[0] = n[0];
        t.name[1] = n[1];
        break;
      }
      default: return false;
    }
    out.push_back(std::move(t));
  }
  return true;
}

int feedAll(CommandProcessor& processor, const std::vector<Token>& tokens) {
  for (const Token& t : tokens) {
    const int rc = processor.feed(t, CommandProcessor::Source::Program);
    if (rc != RTNORM) return rc;
  }
  return RTNORM;
}

int commandC(CommandProcessor& processor, bool tokensRead, const std::vector<Token>& tokens, int (*callback)(void*),
             void* data) {
  // A command that an earlier acedCommandC of the same call left waiting for its callback is
  // finished first: its callback feeds it to the end, and only then do the new tokens start
  // the next command (a text drawn stroke by stroke starts one command per stroke).
  if (processor.callback) processor.runCallbacks();
  const uint64_t cancelsBefore = processor.cancels();
  const int rc = tokensRead ? feedAll(processor, tokens) : RTERROR;
  if (callback) {
    CommandProcessor::Callback cb;
    cb.fn = callback;
    cb.data = data;
    cb.cancelled = rc != RTNORM || processor.cancels() != cancelsBefore;
    processor.callback = cb;
  }
  return rc;
}

}  // namespace zyn::editor
