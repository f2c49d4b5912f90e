// The register of operators and non-operators: entries kept apart by their own
// number, the duplicate rules of a new or changed entry, and the dialog's aids.
#include "registration/opsnops/cadastro_opsnops.h"
#include "tests/support/test_intercambio.h"

namespace cadastro_opsnops_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// The cases that touch the register use this fixture; the aids at the end of the file need no rows
// and run as plain tests. An entry is built with entrada, checked with validar or stored with
// Gravar, and read back as text with registro.
class CadastroOPSNOPSTest : public IntercambioTest {
protected:
    // Operadora_ANS follows from the registration: an empty one gives "N", any other "S". A test
    // that wants "S" without a number has to overwrite the field afterwards, as EntryRules does.
    static TTB_OperadoraModel entrada(const QString &registro, const QString &cnpj, const QString &nome)
    {
        TTB_OperadoraModel m;
        m.SetValue(u"Id_operadora"_s, registro);
        m.SetValue(u"cpf_cnpj"_s, cnpj);
        m.SetValue(u"Nome"_s, nome);
        // Taken from the name, so "ALFA SAUDE S.A." is stored with the trade name "ALFA", which
        // the duplicate messages then quote.
        m.SetValue(u"Nome_Fantasia"_s, CadastroOPSNOPS::NomeFantasiaSugerido(nome));
        m.SetValue(u"Operadora_ANS"_s, registro.isEmpty() ? u"N"_s : u"S"_s);
        return m;
    }
    // Returns the alert texts in the order Validar added them, so comparing the list checks
    // wording, number and order at once. An empty list means the entry was accepted; anterior is
    // the registration before the change and is passed only when editing.
    static QStringList validar(const TTB_OperadoraModel &m, bool inserindo, const QString &anterior = {})
    {
        TKVAlertList alertas;
        CadastroOPSNOPS::Validar(m, inserindo, anterior, alertas);
        QStringList out;
        for (const auto &a : alertas.GetAlertList())
            out << a->Text;
        return out;
    }
    // Sorted by the row's own key, because institutions without registration share an empty
    // id_operadora and could not be told apart by it.
    QStringList registro() const
    {
        return db.texts(u"select id_operadora || '|' || cpf_cnpj || '|' || nome || '|' || operadora_ans"
                        u" from tb_operadora order by tb_operadoraid"_s);
    }

    const QString regA = Registro(u"31111"_s);
    const QString regB = Registro(u"32222"_s);
    const QString cnpjA = Cnpj(u"111111110001"_s);
    const QString cnpjB = Cnpj(u"222222220001"_s);
    const QString cnpjN = Cnpj(u"333333330001"_s);
    const QString cnpjM = Cnpj(u"444444440001"_s);
};

TEST_F(CadastroOPSNOPSTest, InstitutionsWithoutRegistrationAreStoredAndEditedApart)
{
    // Without a second argument Gravar adds a row and returns its key. Both entries have an empty
    // registration, so only that key separates them.
    const int n = CadastroOPSNOPS::Gravar(entrada(QString(), cnpjN, u"GAMA CLINICA"_s));
    const int m = CadastroOPSNOPS::Gravar(entrada(QString(), cnpjM, u"DELTA LAB"_s));
    EXPECT_NE(n, m);
    // With a key, the same call changes that row instead of adding one: the list below still has
    // two rows, and GAMA is untouched.
    CadastroOPSNOPS::Gravar(entrada(QString(), cnpjM, u"DELTA LABORATORIO"_s), m);
    EXPECT_EQ(registro(),
              (QStringList{u"|"_s + cnpjN + u"|GAMA CLINICA|N"_s, u"|"_s + cnpjM + u"|DELTA LABORATORIO|N"_s}));
    CadastroOPSNOPS::Excluir(n);
    EXPECT_EQ(registro(), QStringList{u"|"_s + cnpjM + u"|DELTA LABORATORIO|N"_s});
}

TEST_F(CadastroOPSNOPSTest, DuplicatesOnInsertRegistrationFirst)
{
    Registrar(regA, cnpjA, u"ALFA SAUDE S.A."_s);
    const QString registroRepetido = u"Já existe uma Operadora ANS com este Código. Operadora: "_s +
                                     KVString::FormatMask(regA, TFormatMask::fmRegistroANS) +
                                     u" Nome: ALFA SAUDE S.A. Fantasia: ALFA"_s;
    const QString cnpjRepetido = u"Já existe uma Instituição com este CNPJ. CNPJ:"_s +
                                 KVString::FormatMask(cnpjA, TFormatMask::fmCNPJ) +
                                 u" Nome: ALFA SAUDE S.A. Fantasia: ALFA"_s;
    // The first case breaks both rules but expects only the registration message, so that check
    // comes first and ends the search. With an empty registration only the CNPJ can clash.
    const struct {
        QString registro, cnpj;
        QStringList esperado;
    } casos[] = {
        {regA, cnpjA, {registroRepetido}},
        {regA, cnpjB, {registroRepetido}},
        {regB, cnpjA, {cnpjRepetido}},
        {QString(), cnpjA, {cnpjRepetido}},
        {regB, cnpjB, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(validar(entrada(c.registro, c.cnpj, u"NOVA"_s), true), c.esperado) << c.registro.toStdString();
}

TEST_F(CadastroOPSNOPSTest, ChangedRegistrationIsCheckedOnEdit)
{
    Registrar(regA, cnpjA, u"ALFA SAUDE S.A."_s);
    Registrar(regB, cnpjB, u"BETA ODONTO"_s);
    // Same registration and the CNPJ of another entry: not checked when editing.
    EXPECT_EQ(validar(entrada(regB, cnpjA, u"BETA ODONTO"_s), false, regB), QStringList{});
    // The number changed from regB to regA, which ALFA holds. On this path the message carries the
    // registration last and without its mask, unlike the one on insert.
    EXPECT_EQ(
        validar(entrada(regA, cnpjB, u"BETA ODONTO"_s), false, regB),
        QStringList{u"Já existe uma Operadora ANS com este Código. Nome: ALFA SAUDE S.A. Fantasia: ALFA Operadora: "_s +
                    regA});
    // A changed but free number passes, although cnpjB is already stored: it belongs to the row
    // being edited.
    EXPECT_EQ(validar(entrada(Registro(u"33333"_s), cnpjB, u"BETA ODONTO"_s), false, regB), QStringList{});
}

TEST_F(CadastroOPSNOPSTest, EntryRules)
{
    TTB_OperadoraModel semRegistro = entrada(QString(), cnpjN, QString());
    // Overrides the "N" that entrada derived from the empty registration; it is the "S" that makes
    // the number compulsory.
    semRegistro.SetValue(u"Operadora_ANS"_s, u"S"_s);
    EXPECT_EQ(validar(semRegistro, true),
              (QStringList{u"O nome não foi informado."_s, u"O Registro ANS não foi informado."_s}));
    // Moves the last digit on by one, and the modulus keeps it a single digit: 9 becomes 0, not
    // 10. The length stays right, so only the check digit can be the cause of the refusal.
    const QString errado = regA.left(5) + QString::number((regA.right(1).toInt() + 1) % 10);
    EXPECT_EQ(validar(entrada(errado, cnpjN, u"X"_s), true), QStringList{u"O Registro ANS informado é inválido."_s});
}

TEST(CadastroOPSNOPSAids, RegistrationAndTradeName)
{
    // Short numbers are padded with zeros on the left to six places; a text with a letter becomes
    // all zeros, while blanks stay empty and so still mean no registration.
    EXPECT_EQ(CadastroOPSNOPS::NormalizarRegistro(u"1234"_s), u"001234"_s);
    EXPECT_EQ(CadastroOPSNOPS::NormalizarRegistro(u"12a"_s), u"000000"_s);
    EXPECT_EQ(CadastroOPSNOPS::NormalizarRegistro(u"  "_s), QString());
    EXPECT_EQ(CadastroOPSNOPS::NomeFantasiaSugerido(u"ALFA SAUDE S.A."_s), u"ALFA"_s);
    // A name of one word gives no suggestion, since the trade name would only repeat it.
    EXPECT_EQ(CadastroOPSNOPS::NomeFantasiaSugerido(u"ALFA"_s), QString());
}

} // namespace cadastro_opsnops_test
