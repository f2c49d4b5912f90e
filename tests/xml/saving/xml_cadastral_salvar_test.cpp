// The saver of filed registration XML: round trips of files of today's layout and of an
// older one, and the rules of each section.
#include "xml/saving/xml_cadastral_salvar.h"

#include "framework/data/kv_data.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "xml/reading/zq_le_diops_cadastral.h"
#include "xml/registration/diops_gerar_xml_cadastral.h"
#include "xml/writer/foltra_xml_lib.h"

#include <optional>

#include <gtest/gtest.h>

namespace xml_cadastral_salvar_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
namespace C = ZQLeDIOPSCadastral;

namespace {

// The direct tests save under this operator and quarter. A quarter is the year followed by a
// two-digit number, so 202402 is the second quarter of 2024.
const QString kOp = u"123456"_s;
const QString kTri = u"202402"_s;

QByteArray envNamespace() { return KVNetSettings::EnvironmentName(TFOLTRAXMLLib::NamespaceDIOPSSetting).toLatin1(); }

// Creates an item, runs the given fillers on it from left to right and appends it. With no filler
// the item keeps its defaults. The list owns the item through a unique_ptr, so the returned
// reference stays good when the list grows, for as long as the item remains in it.
template <class T, class... A>
T &novo(C::TLista<T> &lista, A &&...preencher)
{
    auto item = std::make_unique<T>();
    (preencher(*item), ...);
    lista.push_back(std::move(item));
    return *lista.back();
}

// Offers two ways in: the saver member, already filled with keys, for tests that hand over
// sections built in memory, and importar with gerar for whole files. The member isn't used by
// importar, which makes its own saver with the keys of the file.
class SalvarCadastral : public ::testing::Test {
protected:
    // Plants no operator row, since one test needs to see the row being inserted; tests that need
    // it beforehand call InsertOperadora themselves.
    void SetUp() override
    {
        qputenv(envNamespace().constData(), "http://diops.exemplo.test/padroes/diops/schemas");
        saver.id_operadora = kOp;
        saver.Trimeste = kTri;
        saver.cpf_cnpj = u"11444777000161"_s;
        saver.ModalidadeOperadora = u"MEGRP"_s;
    }
    void TearDown() override { qunsetenv(envNamespace().constData()); }

    // The registration import's calls for a file: each section the reader found.
    // The operator and quarter of the file.
    std::pair<QString, QString> importar(const QString &arquivo)
    {
        TZQLeDIOPSCadastral leitor;
        leitor.AbrirArquivo(arquivo);
        // Has to come before the sections: operator, quarter and CNPJ of the saver are taken from
        // the identification, and the rows are filed under them.
        leitor.LerIdentificador();
        TXMLCadastralSalvar s;
        s.id_operadora = leitor.Identificador.RegistroANS;
        const QDate data = QDate::fromString(leitor.Identificador.Periodo, u"yyyy-MM-dd"_s);
        // Months 1 to 3 give quarter 1, and so on: for May, (5 - 1) / 3 + 1 = 2 in whole numbers,
        // padded to 02, which makes 202402.
        s.Trimeste = u"%1%2"_s.arg(data.year()).arg((data.month() - 1) / 3 + 1, 2, 10, QLatin1Char('0'));
        s.cpf_cnpj = leitor.Identificador.CNPJ;
        // Set before salvarOperadora, which stores it in the operator row.
        s.ModalidadeOperadora = leitor.LerModalidade();
        leitor.LerOperadora();
        s.salvarOperadora(leitor.ListOperadora);
        leitor.LerAdministradores();
        s.salvarAdministradores(leitor.ListAdministradores);
        // From here on a section is saved only if the reader found it, so one that is absent from
        // the file leaves its table alone. Operator and administrators are saved in any case, and
        // an empty list of administrators clears that table.
        if (leitor.LerResponsavel())
            s.SalvarResponsavel(leitor.ListResponsavel);
        if (leitor.LerRepresentante())
            s.SalvarRepresentante(leitor.ListRepresentante);
        // The shareholders are held through a pointer, which is dereferenced only after the reader
        // has reported the section.
        if (leitor.LerAcionista())
            s.SalvarAcionista(*leitor.ListAcionista);
        if (leitor.LerControlada())
            s.SalvarControlada(leitor.ListControlada);
        if (leitor.LerDependente())
            s.SalvarDependente(leitor.ListDependete);
        return {s.id_operadora, s.Trimeste};
    }
    // Writes the given quarter back to text. By default that is the quarter of the saver member;
    // round trips pass the pair returned by importar.
    QString gerar(const std::pair<QString, QString> &quarter = {kOp, kTri})
    {
        SetCurrent(quarter.first, quarter.second);
        TDIOPSGerarXMLCadastral xml(m_pasta.path(), u"senha"_s);
        // The date of change is what gives the quarter of a registration file.
        const int ano = quarter.second.left(4).toInt(), mes = (quarter.second.right(2).toInt() - 1) * 3 + 2;
        // Picks the 2nd of the middle month: for quarter 2, (2 - 1) * 3 + 2 = 5, so 2 May. When
        // importar reads that date back it arrives at the same quarter, which the round trip
        // depends on.
        xml.SetDataAlteracao(KVDate::EncodeDate(ano, mes, 2));
        EXPECT_TRUE(xml.GerarXML()) << xml.GetAlertList().ToStringMessage().toStdString();
        return xml.GetConteudoStr();
    }
    QStringList linhas(const QString &sql) const { return m_db->texts(sql); }

    // Optional so that a test can throw the database away halfway and start with a fresh one.
    // Declared before the saver, it is also destroyed after it.
    std::optional<TestDatabase> m_db{std::in_place, TDatabaseContent::Template};
    TempFolder m_pasta;
    TXMLCadastralSalvar saver;
};

// Breaks the text between adjoining tags, so a mismatch points at one element and not at a single
// long line. It works on a copy because replace changes the string in place.
QStringList elementos(const QString &texto) { return QString(texto).replace(u"><"_s, u">\n<"_s).split(u'\n'); }

} // namespace

// A filed file of today's layout and one of an older layout (an insurer's, whose
// filing carries no segmentation: the quarter's registration keeps it) are imported and
// written again; that text, imported into a fresh database, gives itself back exactly
// (the epilogue hash follows the text).
TEST_F(SalvarCadastral, FilesOfTodaysAndOfAnOlderLayoutComeBackAsTheSameText)
{
    for (const QString &nome : {u"cadastral_atual.xml"_s, u"cadastral_antigo.xml"_s}) {
        SCOPED_TRACE(nome.toStdString());
        const bool antigo = nome.contains(u"antigo"_s);
        m_db.reset();
        m_db.emplace(TDatabaseContent::Template);
        const auto quarter = importar(DataPath(u"xml_arquivado/"_s + nome));
        const QString primeira = gerar(quarter);
        // Latin-1 matches the encoding the document declares in its first line.
        const QString arquivo = WriteFile(m_pasta.file(u"reescrito_"_s + nome), primeira.toLatin1());
        // From here the second text can rest only on the rewritten file, not on rows left by the
        // first import.
        m_db.reset();
        m_db.emplace(TDatabaseContent::Template);
        // The insurer's rewritten file can't supply the segmentation, so it has to be in the row
        // already when the import updates it.
        if (antigo)
            InsertOperadora(quarter.first, quarter.second, u"SGSAU"_s, u"SEGUR"_s);
        importar(arquivo);
        QStringList esperado = elementos(primeira), segunda = elementos(gerar(quarter));
        if (antigo) {
            // A rule: a file without shareholders leaves an empty "totally dispersed" mark,
            // which is stored as "Não" once the section is read; the hash follows the text.
            esperado.replaceInStrings(u"<ans:totalmentePulverizado/>"_s,
                                      u"<ans:totalmentePulverizado>N</ans:totalmentePulverizado>"_s);
            esperado.removeIf([](const QString &l) { return l.startsWith(u"<ans:hash>"_s); });
            segunda.removeIf([](const QString &l) { return l.startsWith(u"<ans:hash>"_s); });
        }
        EXPECT_EQ(segunda, esperado);
        // Two nearly empty documents would also be equal. The minimum number of elements makes
        // sure that there was something to compare.
        EXPECT_GT(primeira.count(u"<ans:"_s), antigo ? 15 : 20) << primeira.toStdString();
    }
}

// A file of the older layout: the sections of the file reach their tables, texts whole.
TEST_F(SalvarCadastral, AFileOfAnOlderLayoutFillsItsSections)
{
    // The row is planted for the first quarter of 2012, which is the quarter the file's own date
    // has to lead to.
    InsertOperadora(u"654321"_s, u"201201"_s, u"SGSAU"_s);
    const auto quarter = importar(DataPath(u"xml_arquivado/cadastral_antigo.xml"_s));
    EXPECT_EQ(quarter, (std::pair<QString, QString>{u"654321"_s, u"201201"_s}));
    // The blanks around "Antiga" are expected to survive: the saver stores the text as the file
    // has it.
    EXPECT_EQ(
        linhas(u"select nome || '|' || nome_fantasia || '|' || id_modalidade || '|' || id_segmentacao || '|' || id_uf "
               "from operadora"_s),
        QStringList{u"SEGURADORA ANTIGA| Antiga |SGSAU|SEGUR|RJ"_s});
    EXPECT_EQ(linhas(u"select tipo || ddd || numero from operadora_telefone order by tipo"_s),
              (QStringList{u"F-Fax2122224444"_s, u"T-Telefone2122223333"_s}));
    EXPECT_EQ(linhas(u"select nome || '|' || data_inicio_mandato from administrador"_s),
              QStringList{u"ANA|2011-01-01"_s});
}

// Follows one operator through insert, update and repeated update. The import marks are forced
// back to their fixed values, whereas a blank modality or segmentation leaves the stored one in
// place.
TEST_F(SalvarCadastral, TheOperadoraRowIsInsertedOrUpdatedWithTheImportMarks)
{
    C::TOperadora o;
    o.RazaoSocial = u"OPERADORA IMPORTADA"_s;
    // Not a number, so the municipality code is expected as 0 and the import doesn't fail on it.
    o.Endereco->MunicipioIBGE = u"x"_s;
    novo(o.Telefone, [](C::TTelefone &f) {
        f.Tipo = u"T-Telefone"_s;
        f.CodigoDDD = u"11"_s;
        f.NumeroTel = u"55551234"_s;
    });
    // In SQL a null makes the whole concatenation null, so this also proves that none of these
    // columns is left null.
    const QString sql =
        u"select nome || '|' || origem_balancete || '|' || digito_balancete || '|' || qtd_beneficiario || '|' || "
        "usar_de_para || '|' || id_municipio || '|' || id_modalidade from operadora"_s;
    // No operator row exists yet, so this call takes the insert path.
    saver.salvarOperadora(o);
    EXPECT_EQ(linhas(sql), QStringList{u"OPERADORA IMPORTADA|Importado|9|0|Não|0|MEGRP"_s});
    // Imitates a quarter edited by hand. The next import has to undo these values and also empty
    // the trade name, which the file leaves blank.
    m_db->exec({u"update operadora set origem_balancete = 'Manual', digito_balancete = '4', qtd_beneficiario = 5, "
                "usar_de_para = 'Sim', nome_fantasia = 'ANTIGO'"_s});
    saver.salvarOperadora(o);
    // Repeated so that a telephone added on each import would show up as a second row.
    saver.salvarOperadora(o);
    EXPECT_EQ(linhas(sql), QStringList{u"OPERADORA IMPORTADA|Importado|9|0|Não|0|MEGRP"_s});
    EXPECT_EQ(linhas(u"select coalesce(nome_fantasia, '') from operadora"_s), QStringList{QString()});
    EXPECT_EQ(linhas(u"select ddd || numero from operadora_telefone"_s), QStringList{u"1155551234"_s})
        << "replaced, not added";
    // A file that names no modality or segmentation keeps the ones the quarter holds.
    m_db->exec({u"update operadora set id_segmentacao = 'MEDHO'"_s});
    saver.ModalidadeOperadora.clear();
    saver.salvarOperadora(o);
    EXPECT_EQ(linhas(u"select id_modalidade || id_segmentacao from operadora"_s), QStringList{u"MEGRPMEDHO"_s});
}

// Technical managers come in a list of their own and are joined to administrators by CPF; they add
// marks to an existing person, not rows.
TEST_F(SalvarCadastral, AdministratorsWithoutCpfAndTheirTechnicalManagers)
{
    InsertOperadora(kOp, kTri);
    C::TAdministradores a;
    // The four persons separate three cases of CPF: a real one, none at all, and eleven zeros. A
    // mandate date of 0 means no date and has to be stored as null, not as the zero day of the
    // calendar.
    const struct {
        QString cpf, nome;
        TDateTime inicioMandato;
    } administradores[] = {
        // clang-format off
        {u"11111111111"_s, u"PRIMEIRO"_s, 0},
        {QString(),        u"SEM CPF"_s,  0},
        {u"00000000000"_s, u"ZEROS"_s,    0},
        {u"22222222222"_s, u"QUARTO"_s,   KVDate::EncodeDate(2024, 1, 2)},
        // clang-format on
    };
    for (const auto &[cpf, nome, inicioMandato] : administradores)
        novo(a.Administrador, [&](C::TAdministrador &x) {
            x.CPF = cpf;
            x.Nome = nome;
            x.DataIniMandato = inicioMandato;
        });
    // The third CPF belongs to none of the administrators, so it must leave no trace in the
    // result.
    const struct {
        QString cpf, conselho, registro;
    } tecnicos[] = {
        // clang-format off
        {u"11111111111"_s, u"D"_s, u"CRO1"_s},
        {u"22222222222"_s, u"M"_s, u"CRM2"_s},
        {u"99999999999"_s, u"D"_s, QString()},
        // clang-format on
    };
    for (const auto &[cpf, conselho, registro] : tecnicos)
        novo(a.RespTecnico, [&](C::TRespTecnico &r) {
            r.CPF = cpf;
            r.TipoConsRegional = conselho;
            r.NumConsRegional = registro;
        });
    saver.salvarAdministradores(a);
    // A missing CPF and one of zeros are both stored as null, but only the missing one marks the
    // person as a foreigner. The council letter is expanded, D to D-Dentista and M to M-Médico.
    // Ordering by id shows that the rows keep the order of the file.
    EXPECT_EQ(
        linhas(
            u"select nome || '|' || coalesce(cpf_cnpj, 'null') || '|' || estrangeiro || '|' || responsavel_tecnico || "
            "'|' || coalesce(tipo, '') || '|' || coalesce(registro, '') || '|' || coalesce(data_inicio_mandato, "
            "'null') "
            "from administrador order by administradorid"_s),
        (QStringList{u"PRIMEIRO|11111111111|N|Sim|D-Dentista|CRO1|null"_s,
                     u"SEM CPF|null|S|Não|||null"_s,
                     u"ZEROS|null|N|Não|||null"_s,
                     u"QUARTO|22222222222|N|Sim|M-Médico|CRM2|2024-01-02"_s}));
    saver.salvarAdministradores({});
    EXPECT_EQ(m_db->rowCount(u"administrador"_s), 0) << "a file without administrators empties them";
}

// The kind of person follows from the document that is filled in: a CPF gives Física, a CNPJ gives
// Jurídica. With neither, the entry isn't stored.
TEST_F(SalvarCadastral, ResponsiblePersonsWithoutADocumentAreSkipped)
{
    InsertOperadora(kOp, kTri);
    C::TLista<C::TResponsavel> lista;
    using T = C::TTipoResponsavel;
    // The last CNPJ consists of blanks and has to count as empty.
    const struct {
        QString cpf, cnpj;
        T tipo;
        QString nome;
    } responsaveis[] = {
        // clang-format off
        {u"11111111111"_s, QString(),           T::Contabilidade, u"CONTADOR"_s},
        {QString(),        u"11444777000161"_s, T::Auditoria,     u"AUDITORA"_s},
        {QString(),        u"   "_s,            T::Contabilidade, u"NINGUEM"_s},
        // clang-format on
    };
    for (const auto &[cpf, cnpj, tipo, nome] : responsaveis)
        novo(lista, [&](C::TResponsavel &r) {
            r.IdentifResp->CPF = cpf;
            r.IdentifResp->CNPJ = cnpj;
            r.Tipo = tipo;
            r.Nome = nome;
        });
    saver.SalvarResponsavel(lista);
    EXPECT_EQ(linhas(u"select nome || '|' || tipo || '|' || tipo_pessoa from responsavel order by nome"_s),
              (QStringList{u"AUDITORA|U-Auditoria|Jurídica"_s, u"CONTADOR|C-Contabilidade|Física"_s}));
}

// With a total of 1000, holdings of 400 and 600 give 40 and 60 per cent. With a total of 0 there
// is nothing to divide by, and each holding is stored as 100.
TEST_F(SalvarCadastral, QuotasGiveThePercentagesAndAZeroTotalGivesAHundred)
{
    InsertOperadora(kOp, kTri);
    // In the zero case the 1000 quotas used leave 0 - 1000 = -1000 remaining, and the percentage
    // used is 100.00, not the 200 that the two rows would add up to.
    const struct {
        double total;
        QStringList percentuais;
        const char16_t *totais;
    } casos[] = {{1000, {u"40"_s, u"60"_s}, u"1000|0|100.00"}, {0, {u"100"_s, u"100"_s}, u"1000|-1000|100.00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.total);
        C::TAcionista a;
        a.TotalAcoesQuotas = c.total;
        a.TotalmentePulverizado = u"S"_s;
        novo(a.PessoaFisica, [](C::TAcionistaPessoaFisica &f) {
            f.CPF = u"11111111111"_s;
            f.Nome = u"A"_s;
            f.QtdAcoesQuotas = 600;
        });
        novo(a.PessoaJuridica, [](C::TAcionistaPessoaJuridica &j) {
            j.CNPJ = u"11444777000161"_s;
            j.RazaoSocial = u"B"_s;
            j.QtdAcoesQuotas = 400;
        });
        // The second pass saves over the rows of the first. Two percentages and one total row show
        // that the section is replaced and not extended.
        saver.SalvarAcionista(a);
        // Ordered by quantity, so the company with 400 comes before the person with 600.
        EXPECT_EQ(linhas(u"select percentual from acionista order by quantidade"_s), c.percentuais);
        EXPECT_EQ(linhas(u"select cast(quotas_usadas as integer) || '|' || cast(quotas_restante as integer) || '|' || "
                         "percentual_usado from acionista_total"_s),
                  QStringList{QString::fromUtf16(c.totais)});
        EXPECT_EQ(linhas(u"select pulverizado from acionista_total"_s), QStringList{u"Sim"_s});
    }
}

// Uses holdings that fall exactly halfway between two hundredths, where the rounding rule shows:
// 25 of 20000 is 0.125 per cent and 1001 of 20000 is 5.005.
TEST_F(SalvarCadastral, SharesReadFromTheFileFollowTheOneRuleOfEveryHolding)
{
    InsertOperadora(kOp, kTri);
    C::TAcionista a;
    a.TotalAcoesQuotas = 20000;
    a.TotalmentePulverizado = u"N"_s;
    novo(a.PessoaFisica, [](C::TAcionistaPessoaFisica &f) {
        f.CPF = u"11111111111"_s;
        f.Nome = u"A"_s;
        f.QtdAcoesQuotas = 1001;
    });
    novo(a.PessoaJuridica, [](C::TAcionistaPessoaJuridica &j) {
        j.CNPJ = u"11444777000161"_s;
        j.RazaoSocial = u"B"_s;
        j.QtdAcoesQuotas = 25;
    });
    saver.SalvarAcionista(a);
    // 0,125 % and 5,005 %: halves go to the even hundredth, as the shareholders window keeps them.
    EXPECT_EQ(linhas(u"select percentual from acionista order by quantidade"_s), (QStringList{u"0.12"_s, u"5"_s}));
    // The percentage used is worked out from the quotas and not from the rounded shares: 1026 of
    // 20000 is 5.13, while 0.12 and 5.00 would add up to 5.12.
    EXPECT_EQ(linhas(u"select cast(quotas_usadas as integer) || '|' || percentual_usado from acionista_total"_s),
              QStringList{u"1026|5.13"_s});

    // The same tie for a controlled company: 1 of 800 is 0.125 per cent and is stored as 0.12, so
    // both kinds of holding round alike.
    C::TLista<C::TControlada> lista;
    novo(lista, [](C::TControlada &c) {
        c.CNPJ = u"11444777000161"_s;
        c.QtdeAcoesQuotas = 1;
        c.TotalAcoesQuotas = 800;
    });
    saver.SalvarControlada(lista);
    EXPECT_EQ(linhas(u"select percentual from controlada"_s), QStringList{u"0.12"_s});
}

// Single letters from the file become the long forms kept in the table. The unknown link X is
// stored as N-Controlada, not refused.
TEST_F(SalvarCadastral, CompanyLinkAndClassification)
{
    InsertOperadora(kOp, kTri);
    C::TLista<C::TControlada> lista;
    for (const auto &[vinculo, classe] :
         std::initializer_list<std::pair<QString, QString>>{{u"L"_s, u"O"_s}, {u"N"_s, u"H"_s}, {u"X"_s, u"C"_s}})
        novo(lista, [&](C::TControlada &c) {
            // Joins the two letters into a stand-alone key, LO, NH and XC, which keeps the rows
            // distinct and makes the ordering by cpf_cnpj match the list above.
            c.CNPJ = vinculo + classe;
            c.TipoVinculo = vinculo;
            c.ClassificacaoEmpresa = classe;
            c.QtdeAcoesQuotas = 25;
            c.TotalAcoesQuotas = 100;
        });
    saver.SalvarControlada(lista);
    EXPECT_EQ(
        linhas(u"select tipo_vinculo || '|' || classificacao || '|' || percentual from controlada order by cpf_cnpj"_s),
        (QStringList{
            u"L-Coligada|O-Outras|25.00"_s, u"N-Controlada|H-Hospital|25.00"_s, u"N-Controlada|C-Congênere|25.00"_s}));
}

// Saving a section that holds just the ANS contact still removes the stored RN117 one, together
// with its telephone.
TEST_F(SalvarCadastral, OnlyTheRegulatorContactReplacesBothKindsOfRepresentative)
{
    InsertOperadora(kOp, kTri);
    C::TRepresentante ambos;
    ambos.RepresentanteANS->CPF = u"11111111111"_s;
    ambos.RepresentanteRN117->CPF = u"22222222222"_s;
    novo(ambos.RepresentanteRN117->Telefone, [](C::TTelefone &f) { f.NumeroTel = u"12345678"_s; });
    saver.SalvarRepresentante(ambos);
    EXPECT_EQ(linhas(u"select tipo_representante from representante order by tipo_representante"_s),
              (QStringList{u"ANS"_s, u"RN117"_s}));
    C::TRepresentante soAns;
    soAns.RepresentanteANS->CPF = u"33333333333"_s;
    // A null pointer says that the kind is absent from the file, as opposed to present with blank
    // fields.
    soAns.RepresentanteRN117.reset();
    saver.SalvarRepresentante(soAns);
    EXPECT_EQ(linhas(u"select tipo_representante || cpf_cnpj from representante"_s), QStringList{u"ANS33333333333"_s});
    // The telephone belonged to the RN117 contact and must not be left behind without its owner.
    EXPECT_EQ(m_db->rowCount(u"representante_telefone"_s), 0);
}

// The saver deletes and reinserts a section, so a failure halfway has to undo both steps. The
// error must reach the caller as EKVError, with the earlier row still in place.
TEST_F(SalvarCadastral, AFailingInsertLeavesTheSectionAsItWas)
{
    InsertOperadora(kOp, kTri);
    C::TLista<C::TControlada> antes;
    novo(antes, [](C::TControlada &c) {
        c.CNPJ = u"11444777000161"_s;
        c.RazaoSocial = u"ANTIGA"_s;
    });
    saver.SalvarControlada(antes);
    // The trigger refuses just the name RUIM, so other inserts go through. It lives in this test's
    // own database and disappears with it.
    m_db->exec({u"CREATE EXCEPTION E_CONTROLADA_RECUSADA 'controlada recusada pelo teste'"_s,
                u"CREATE TRIGGER TESTE_RECUSA_CONTROLADA FOR CONTROLADA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                "IF (NEW.NOME = 'RUIM') THEN EXCEPTION E_CONTROLADA_RECUSADA; END"_s});
    // BOA goes first, so that by the time RUIM is refused the old row has been replaced and one
    // insert has succeeded; a rollback of the last statement alone would leave BOA behind.
    C::TLista<C::TControlada> depois;
    novo(depois, [](C::TControlada &c) {
        c.CNPJ = u"1"_s;
        c.RazaoSocial = u"BOA"_s;
    });
    novo(depois, [](C::TControlada &c) {
        c.CNPJ = u"2"_s;
        c.RazaoSocial = u"RUIM"_s;
    });
    EXPECT_THROW(saver.SalvarControlada(depois), EKVError);
    EXPECT_EQ(linhas(u"select nome from controlada"_s), QStringList{u"ANTIGA"_s});
}

} // namespace xml_cadastral_salvar_test
