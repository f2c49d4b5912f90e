/*
 * Maps each display format to the edit mask that ApplyEditMask reads, with a space for missing
 * characters.
 */
#include "framework/system/kv_system_types.h"

QString FormatMaskText(TFormatMask mask)
{
    switch (mask) {
    case TFormatMask::fmRegistroANS:
        return QStringLiteral("#####-#;0; ");
    case TFormatMask::fmCNPJ:
        return QStringLiteral("##.###.###/####-##;0; ");
    case TFormatMask::fmCPF:
        return QStringLiteral("###.###.###-##;0; ");
    case TFormatMask::fmCEP:
        return QStringLiteral("#####-###;0; ");
    case TFormatMask::fmTelefone:
        return QStringLiteral("(##) ####-####;0; ");
    case TFormatMask::fmTrimestre:
        return QStringLiteral("####/##;0; ");
    case TFormatMask::fmHora:
        return QStringLiteral("##:##:##;0; ");
    case TFormatMask::fmHoraCurta:
        return QStringLiteral("##:##;0; ");
    case TFormatMask::fmPlaca:
        // The leading '>' upper-cases the letters: "abc1234" shows as "ABC-1234".
        return QStringLiteral(">LLL-####;0; ");
    }
    // Reached only by a value outside the enumeration; an empty mask then formats to an empty
    // text.
    return QString();
}
