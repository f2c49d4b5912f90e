/*
 * Keys with a schema file give their namespace; other keys use the catalogue map.
 */
#include "framework/net/url_method.h"

#include "framework/net/dll_lib.h"

QString TURLMethod::GetURL(int URL) const
{
    if (!TDLL_Lib::SchemaFileOfNamespace(URL).isEmpty())
        return TDLL_Lib::SchemaNamespace(URL);
    return TDLL_Lib::LoadURL().value(URL);
}
