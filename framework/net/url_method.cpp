#include "framework/net/url_method.h"

#include "framework/net/dll_lib.h"

QString TURLMethod::GetURL(int URL) const
{
    return TDLL_Lib::LoadURL().value(URL);
}
