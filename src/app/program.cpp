#include "app/program.h"

#include "readme/printing.h"
#include "ui/window.h"

namespace tav {

Program::Program(Platform& platform)
    : platform(platform),
      pools(platform),
      out(platform),
      drill(platform, pools, out, module),
      readme(out, module, platform, [this] {
          out.PubObj = &drill.form();
          drill.form().show();
      })
{
    drill.onShowReadMe = [this] { readme.ShowReadMe(); };
    drill.onPrint = [this] { PrintWindow(out, module, this->platform); };
}

} // namespace tav
