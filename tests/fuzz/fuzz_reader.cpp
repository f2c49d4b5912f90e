// A libFuzzer target: DIOPS_FUZZ_READ names the reading of fuzz_inputs.h it drives.
#include "tests/fuzz/fuzz_inputs.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir dir;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    DIOPS_FUZZ_READ(input, dir.filePath(QStringLiteral("entrada")));
    return 0;
}
