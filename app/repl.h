// zyn3 repl: the interactive command line.
#pragma once

namespace zyn {
class Host;
}

namespace zyn::app {

int runRepl(Host& host);

}  // namespace zyn::app
