#pragma once
// Enumerations shared by the system helpers.
#include <QString>

// Display masks of the registration, period and time fields.
enum class TFormatMask {
    fmRegistroANS,
    fmCNPJ,
    fmCPF,
    fmCEP,
    fmTelefone,
    fmTrimestre,
    fmHora,
    fmHoraCurta,
    fmPlaca,
};

// The edit mask ("mask;save;blank") of each value.
QString FormatMaskText(TFormatMask mask);
