// The coverage import: every line checked first, the quarter's values replaced by the
// sums of the good lines only when none was rejected, the totals recalculated.
#include "financial/coverage/importar_cobertura_assistencial.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_cobertura.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace importar_cobertura_assistencial_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kOp = u"123456"_s;

class ImportarCobertura : public ::testing::Test {
protected:
    // A new name for each call keeps the files of one test apart. The file is closed, and so
    // flushed, when f goes out of scope on return, before the import opens it.
    QString arquivo(const QByteArray &conteudo)
    {
        const QString nome = dir.filePath(u"cobertura%1.txt"_s.arg(++m_arquivos));
        QFile f(nome);
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return nome;
    }
    // The messages of the rejected lines as "line: message".
    static QStringList erros(TImportarCoberturaAssistencial &imp)
    {
        QStringList out;
        TKVMemTable &t = imp.Erros().GetDataset();
        // Walks the import's own error table and leaves its cursor past the last row; a caller
        // that reads the table afterwards has to call First again.
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName(u"LinhaNumero"_s).toString() + u": "_s + t.FieldByName(u"Mensagem"_s).toString();
        return out;
    }

    FinancialTestDatabase db;
    QTemporaryDir dir;
    int m_arquivos = 0;
};

} // namespace

TEST_F(ImportarCobertura, LinesAsATable)
{
    struct Celula {
        const char *conta, *campo, *valor;
    };
    // A case expects either one rejected line, with erro set and no cells, or a full import, with
    // erro null and the cells to look up afterwards.
    struct Caso {
        const char *nome, *trimestre;
        bool cabecalho;
        QByteArray conteudo;
        const char16_t *erro; // the one rejected line's message; null when the file is imported
        std::vector<Celula> celulas;
    };
    // A line has eight fields (account, type, six values) or three, the short form being for
    // dental accounts, whose single value goes to ValorOdontologico. Values for one account and
    // mode add up: RP 100 and 50 give 150 in the mode's column, in the TT column and in TotalTT.
    // From 2019 the file's 41111101 is stored as 411X1101, and the file must not use the X form
    // itself. CC fills TotalCC but stays out of TotalTT. The header skipped is the first line that
    // isn't blank; its five fields would otherwise be rejected.
    const Caso casos[] = {
        // clang-format off
        {"rp twice add up",
         "201804",
         false,
         "41111101;RP;100;0;0;0;0;0\n41111101;rp;50;0;0;0;0;0\n",
         nullptr,
         {{"41111101", "valorConsultaRP", "150,00"},
          {"41111101", "valorConsultaTT", "150,00"},
          {"41111101", "TotalTT", "150,00"}}},
        {"RO goes into RE",
         "201804",
         false,
         "41111101;RO;10;0;0;0;0;0",
         nullptr,
         {{"41111101", "valorConsultaRE", "10,00"}, {"41111101", "TotalRE", "10,00"}}},
        {"2019 maps the fourth digit",
         "201904",
         false,
         "\"41111101\";\"RP\";7;0;0;0;0;0\r\n",
         nullptr,
         {{"411X1101", "valorConsultaRP", "7,00"}}},
        {"2019 refuses the stored account",
         "201904",
         false,
         "411X1101;RP;7;0;0;0;0;0",
         u"1: A Conta possui caracterer inválido : 411X1101",
         {}},
        {"CC before 2019",
         "201804",
         false,
         "41111101;RP;1;0;0;0;0;0\n41111101;CC;5;0;0;0;0;0",
         u"2: Tipo inválido : CC. Tipos aceitos RP-Rede própria, RC-Rede Contradata, RE-Reembolso ou IE-Intercambio "
         u"eventual ",
         {}},
        {"CC from 2019, out of the total",
         "201904",
         false,
         "41111102;CC;0;5;0;0;0;0",
         nullptr,
         {{"411X1102", "valorExameCC", "5,00"}, {"411X1102", "TotalCC", "5,00"}, {"411X1102", "TotalTT", "0,00"}}},
        {"unknown type from 2019",
         "201904",
         false,
         "41111102;XX;0;5;0;0;0;0",
         u"1: Tipo inválido : XX. Tipos aceitos RP-Rede própria, RC-Rede Contradata, RE-Reembolso, IE-Intercambio "
         u"eventual "
         u"ou CC-Corresponsabilidade Cedida",
         {}},
        {"five fields",
         "201804",
         false,
         "41111101;RP;1;2;3",
         u"1: Layout do arquivo para linha está incorreto deveria ter 8 ou 3 campos, está com: 5",
         {}},
        {"unknown account", "201804", false, "41119999;RP;1;0;0;0;0;0", u"1: Conta inválida : 41119999", {}},
        {"thousands separator adds 0",
         "201804",
         false,
         "41111103;RP;1.234,56;1234,56;0;0;0;0",
         nullptr,
         {{"41111103", "valorConsultaRP", "0,00"},
          {"41111103", "valorExameRP", "1.234,56"},
          {"41111103", "TotalTT", "1.234,56"}}},
        {"a header line is skipped",
         "201804",
         true,
         "\nconta;tipo;a;b;c\n41111101;RP;3;0;0;0;0;0",
         nullptr,
         {{"41111101", "valorConsultaRP", "3,00"}}},
        {"three fields for a medical row",
         "201804",
         false,
         "41111101;RP;3",
         u"1: A conta 41111101 é de assistência médico-hospitalar e a linha deve ter 8 campos (conta, tipo e os seis "
         u"valores), está com: 3",
         {}},
        {"three fields for a dental row",
         "201504",
         false,
         "41112101;RP;9,90",
         nullptr,
         {{"41112101", "ValorOdontologicoRP", "9,90"},
          {"41112101", "TotalRP", "9,90"},
          {"41112101", "TotalTT", "9,90"}}},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString trimestre = QString::fromLatin1(c.trimestre);
        // The cases use the same operator and one database, so what the previous case left is
        // cleared before the quarter is created again.
        db.exec({u"delete from cobert_assist"_s, u"delete from operadora"_s});
        CriarCobertura(db, kOp, trimestre);
        // A value already there: the import replaces it, or keeps it when a line is rejected.
        const QString outra = trimestre >= u"201901"_s ? u"411X1106"_s : u"41111106"_s;
        // No case names this account, so a change in its 33 can come only from the import
        // resetting the quarter.
        db.exec({u"update cobert_assist set valorDespesasRC = 33, TotalTT = 33 where id_conta = '%1'"_s.arg(outra)});
        TImportarCoberturaAssistencial imp(trimestre);
        // Has to be set before Importar, which reads and checks the file in a single call.
        imp.m_primeiraLinhaCabecalho = c.cabecalho;
        // Rejected lines raise nothing here; they are collected in Erros() and reported through
        // HasError().
        imp.Importar(arquivo(c.conteudo));
        if (c.erro) {
            EXPECT_TRUE(imp.HasError());
            EXPECT_EQ(erros(imp), QStringList{QString::fromUtf16(c.erro)});
            EXPECT_EQ(CelulaCobertura(trimestre, outra, u"valorDespesasRC"_s), u"33,00"_s);
            // Still null and not 0,00, which shows that the reset never reached the row, rather
            // than the old value having been put back.
            EXPECT_EQ(CelulaCobertura(trimestre, outra, u"valorConsultaRP"_s), u"null"_s);
        } else {
            // On failure the rejected lines are printed, since the flag alone would not say which
            // line was refused.
            EXPECT_FALSE(imp.HasError()) << erros(imp).join(u"\n"_s).toStdString();
            // Rows and modes the file does not name end at 0.
            EXPECT_EQ(CelulaCobertura(trimestre, outra, u"valorDespesasRC"_s), u"0,00"_s);
            EXPECT_EQ(CelulaCobertura(trimestre, outra, u"TotalTT"_s), u"0,00"_s);
            for (const Celula &cel : c.celulas)
                EXPECT_EQ(CelulaCobertura(trimestre, QString::fromLatin1(cel.conta), QString::fromLatin1(cel.campo)),
                          QString::fromLatin1(cel.valor))
                    << cel.conta << " " << cel.campo;
        }
    }
}

TEST_F(ImportarCobertura, EveryRejectedLineIsListedAndTheGoodOnesChangeNothing)
{
    CriarCobertura(db, kOp, u"201804"_s);
    const QString antes = db.Conteudo({u"Cobert_Assist"_s});
    TImportarCoberturaAssistencial imp(u"201804"_s);
    // The blank second line is passed over without an error but still counts, so ZZ is reported at
    // 3 and abc at 5. Checking goes on after the first rejected line, or abc would be missing from
    // the list.
    imp.Importar(
        arquivo("41111101;RP;100;0;0;0;0;0\n\n41111101;ZZ;1;0;0;0;0;0\n41111102;RP;5;0;0;0;0;0\nabc;RP;1;0;0;0;0;0\n"));
    EXPECT_TRUE(imp.HasError());
    EXPECT_EQ(erros(imp),
              (QStringList{u"3: Tipo inválido : ZZ. Tipos aceitos RP-Rede própria, RC-Rede Contradata, RE-Reembolso ou "
                           "IE-Intercambio eventual "_s,
                           u"5: A Conta possui caracterer inválido : abc"_s}));
    EXPECT_EQ(db.Conteudo({u"Cobert_Assist"_s}), antes);
}

// The error list numbers the lines as the file does, header included, and shows each
// line as it stands in the file, its quotes too.
TEST_F(ImportarCobertura, TheErrorListNumbersAndShowsTheLinesAsTheFileHoldsThem)
{
    CriarCobertura(db, kOp, u"201804"_s);
    TImportarCoberturaAssistencial imp(u"201804"_s);
    imp.m_primeiraLinhaCabecalho = true;
    imp.Importar(arquivo("CONTA;TIPO;V1;V2;V3;V4;V5;V6\n41111101;RP;100;0;0;0;0;0\n\n\"abc\";RP;1;0;0;0;0;0\n"));
    EXPECT_TRUE(imp.HasError());
    EXPECT_EQ(erros(imp), QStringList{u"4: A Conta possui caracterer inválido : abc"_s});
    TKVMemTable &t = imp.Erros().GetDataset();
    // Needed because erros() above left the cursor past the end. The message shows the account
    // without its quotes, while LinhaConteudo keeps the line as written.
    t.First();
    EXPECT_EQ(t.FieldByName(u"LinhaConteudo"_s).toString(), u"\"abc\";RP;1;0;0;0;0;0"_s);
}

TEST_F(ImportarCobertura, AFileThatCannotBeReadRaisesAndChangesNothing)
{
    CriarCobertura(db, kOp, u"201804"_s);
    const QString antes = db.Conteudo({u"Cobert_Assist"_s});
    TImportarCoberturaAssistencial imp(u"201804"_s);
    // A file that can't be opened raises, unlike a faulty line, which is only listed.
    EXPECT_THROW(imp.Importar(dir.filePath(u"nao_existe.txt"_s)), EKVError);
    EXPECT_EQ(db.Conteudo({u"Cobert_Assist"_s}), antes);
}

TEST(CoberturaModo, TheFixedTypeTable)
{
    // An empty mode means that the type is not accepted. Letter case doesn't matter, ro is stored
    // as RE, and cc is valid from 201901 but not in 201804. The code must match as a whole, so
    // RP;x gives nothing.
    const struct {
        const char *codigo, *trimestre, *modo;
    } casos[] = {{"rp", "201804", "RP"},
                 {"Rc", "201804", "RC"},
                 {"RE", "201804", "RE"},
                 {"ro", "201804", "RE"},
                 {"IE", "201804", "IE"},
                 {"CC", "201804", ""},
                 {"cc", "201901", "CC"},
                 {"OU", "201904", ""},
                 {"RP;x", "201904", ""},
                 {"", "201904", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TImportarCoberturaAssistencial::Modo(QString::fromLatin1(c.codigo), QString::fromLatin1(c.trimestre)),
                  QString::fromLatin1(c.modo))
            << c.codigo;
}

} // namespace importar_cobertura_assistencial_test
