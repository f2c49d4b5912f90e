// Replays the fuzz targets' seed corpus (tests/data/fuzz/<reader>/), the inputs
// that once crashed or hung a reader included: every input is read to its end
// or refused with a message, and nothing else escapes.
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

namespace files_fuzz_seeds_test {

namespace {

struct Corpus {
    const char *reader;
    void (*read)(const QByteArray &, const QString &);
};

class FuzzSeeds : public ::testing::TestWithParam<Corpus> {};

TEST_P(FuzzSeeds, EveryInputIsReadOrRefused)
{
    const QDir folder(diops::test::DataPath(QStringLiteral("fuzz/") + QString::fromLatin1(GetParam().reader)));
    const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << folder.path().toStdString();
    diops::test::TempFolder scratch;
    for (const QString &name : inputs) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_NO_THROW(GetParam().read(file.readAll(), scratch.file(QStringLiteral("entrada"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Readers,
                         FuzzSeeds,
                         ::testing::Values(Corpus{"text", diops::fuzz::ReadDelimitedText},
                                           Corpus{"xls", diops::fuzz::ReadSpreadsheet},
                                           Corpus{"xlsx", diops::fuzz::ReadXlsxInput}),
                         [](const ::testing::TestParamInfo<Corpus> &info) { return std::string(info.param.reader); });

} // namespace

} // namespace files_fuzz_seeds_test
