// The eventual intercâmbio file: the five fields of a line and their messages, repeated
// lines, the direction options, and a replacement that keeps the rows to be billed.
#include "financial/intercambio/importa_intercambio_eventual.h"
#include "tests/support/test_intercambio.h"

namespace importa_intercambio_eventual_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Runs the importer on short texts against a real database and looks at both ends of the work.
// lidas imports a text and turns the lines the importer kept into strings, gravadas reads what the
// table holds afterwards, and guardarAnteriores first stores one row of each kind so that a test
// can tell which ones a replacement removes. The importer checks the lines, joins or refuses
// repeated ones, and replaces the stored rows only when no line has an error. The quarter and the
// two institutions from SetUp must exist before a line can be resolved.
class ImportaEventual : public IntercambioTest {
protected:
    void SetUp() override
    {
        IntercambioTest::SetUp();
        Trimestre(u"201604"_s);
        Registrar(regA, cnpjA, u"ALFA SAUDE S.A."_s);
        // This institution has a CNPJ but no registration, so a line naming it is found and then
        // refused for not being an operator.
        Registrar(QString(), cnpjN, u"GAMA CLINICA LTDA"_s);
    }

    // Each listed line as "line|status|registration|cover|direction|due|balance|messages".
    QStringList lidas(const QString &texto, bool somar = true, bool receber = false, bool pagar = false)
    {
        // A new importer for each call, so that lines and counters of an earlier text cannot mix
        // with this one.
        TImportaIntercambioEventual imp;
        imp.TotalizarAutomatico = somar;
        // With both flags off neither direction is left out: AR and AP lines are both read.
        // Setting only ImportarReceber drops the AP lines.
        imp.ImportarReceber = receber;
        imp.ImportarPagar = pagar;
        imp.Importar(Arquivo(texto.toUtf8()));
        QStringList out;
        for (const TIntercambioLinhaImportada &l : imp.VTable())
            out << QStringList{QString::number(l.Linha),
                               QString::number(l.Status),
                               l.Id_operadora,
                               l.TipoCobertura,
                               l.Tipo,
                               l.DataVencimento.toString(u"dd/MM/yyyy"_s),
                               l.Saldo.ToDecimalText(2),
                               l.Erro.join(u" / "_s)}
                       .join(u'|');
        return out;
    }
    QStringList gravadas() const
    {
        // Sorting by type puts F before P and P before R, and the expected lists follow that
        // order.
        return db.texts(u"select tipo || '|' || registrooperadora || '|' || tipocobertura || '|' || saldointercambio"
                        u" from intercambio_eventual where id_operadora = '123456' and id_trimestre = '201604'"
                        u" order by tipo, registrooperadora, datavencimento"_s);
    }
    void guardarAnteriores() const
    {
        // The amounts 70, 80 and 90 identify the former rows in the results, and their due dates
        // in 2016 differ from the 2017 dates of the imported lines, so a former row cannot be
        // mistaken for a new one.
        db.exec({u"insert into intercambio_eventual (id_operadora, id_trimestre, tipo, registrooperadora,"
                 u" datavencimento, saldointercambio, tipocobertura, id) values ('123456', '201604', 'F', '0',"
                 u" '2016-12-31', 70, 'H', 1)"_s,
                 u"insert into intercambio_eventual (id_operadora, id_trimestre, tipo, registrooperadora,"
                 u" datavencimento, saldointercambio, tipocobertura) values ('123456', '201604', 'P', '"_s +
                     regA + u"', '2016-11-30', 80, 'O')"_s,
                 u"insert into intercambio_eventual (id_operadora, id_trimestre, tipo, registrooperadora,"
                 u" datavencimento, saldointercambio, tipocobertura) values ('123456', '201604', 'R', '"_s +
                     regA + u"', '2016-11-30', 90, 'H')"_s});
    }

    // The helpers complete the numbers with check digits: five digits become a registration of
    // six, twelve become a CNPJ of fourteen. The members are initialised with the fixture object,
    // so SetUp can already use them.
    const QString regA = Registro(u"31111"_s);
    const QString cnpjA = Cnpj(u"111111110001"_s);
    const QString cnpjN = Cnpj(u"333333330001"_s);
};

TEST_F(ImportaEventual, FieldsAndTheirMessages)
{
    const QString ok = u"|0|"_s + regA + u"|H|AR|10/01/2017|"_s;
    // Raising the last digit by one breaks the check digit. The remainder by 10 turns a 9 into 0,
    // so the code keeps six digits and fails for its check digit, not its length.
    const QString badAns = regA.left(5) + QString::number((regA.right(1).toInt() + 1) % 10);
    // A line given by CNPJ comes back with the registration found for it. Empty fields at the end
    // are dropped, so ";;;" still leaves five fields, while a sixth with content is refused. A
    // wrong field count leaves the other columns empty, but otherwise the messages add up: a
    // leading space breaks both the digits rule and the length rule. Letter case matters for the
    // cover and not for the direction, and an amount in parentheses is negative.
    const struct {
        QString linha;
        QString esperado;
    } casos[] = {
        {regA + u";H;1.234,56;10/01/2017;ar"_s, u"1"_s + ok + u"1234.56|"_s},
        {cnpjA + u";H;10;10/01/2017;AR;;;"_s, u"1"_s + ok + u"10.00|"_s},
        {regA + u";H;10;10/01/2017"_s,
         u"1|1|||||0.00|Linha 1: o layout da linha está incorreto, deve possuir 5 campos. Campos encontrados: 4"_s},
        {regA + u";H;10;10/01/2017;AR;X"_s,
         u"1|1|||||0.00|Linha 1: o layout da linha está incorreto, deve possuir 5 campos. Campos encontrados: 6"_s},
        {u" "_s + regA + u";H;10;10/01/2017;AR"_s,
         u"1|1| "_s + regA +
             u"|H|AR|10/01/2017|10.00|Código da Operadora ou CNJP deve possuir apenas caracteres"
             u" numéricos. Informado  "_s +
             regA + u" / Código da Operadora tem que ter 6 (se código) ou 14 (se CNPJ) digitos. Informado  "_s + regA},
        {badAns + u";H;10;10/01/2017;AR"_s,
         u"1|1|"_s + badAns + u"|H|AR|10/01/2017|10.00|O registro ANS informado é inválido. Informado "_s +
             badAns.left(5) + u"-"_s + badAns.right(1)},
        {regA + u";h;10;10/01/2017;AR"_s,
         u"1|1|"_s + regA + u"|H|AR|10/01/2017|10.00|O Tipo de Cobertura deve ser H ou O."_s},
        {regA + u";H;(1.234,56);10/01/2017;AR"_s,
         u"1|1|"_s + regA +
             u"|H|AR|10/01/2017|-1234.56|O Valor do Saldo deve ser maior que 0 (zero). Informado:"
             u" (1.234,56)"_s},
        {regA + u";H;10;31/02/2017;AR"_s, u"1|1|"_s + regA + u"|H|AR||10.00|A data informada é inválida. 31/02/2017"_s},
        {regA + u";H;10;10/01/2017;XP"_s,
         u"1|1|"_s + regA +
             u"|H|XP|10/01/2017|10.00|O tipo do Intercâmbio deve ser AR (A Receber) ou AP (A"
             u" Pagar). Informado: XP"_s},
        {cnpjN + u";O;10;10/01/2017;AP"_s,
         u"1|1||O|AP|10/01/2017|10.00|Só é possível fazer Intercâmbio Eventual com Operadoras."_s},
        {Registro(u"39999"_s) + u";O;10;10/01/2017;AP"_s,
         u"1|1|"_s + Registro(u"39999"_s) +
             u"|O|AP|10/01/2017|10.00|Instituição não está cadastrada para Intercâmbio."_s},
    };
    // Each text is imported alone, so the line number in the results is 1 throughout.
    for (const auto &c : casos)
        EXPECT_EQ(lidas(c.linha), QStringList{c.esperado}) << c.linha.toStdString();
}

TEST_F(ImportaEventual, RepeatedLinesAreSummedOrRefused)
{
    const QString l1 = regA + u";H;10;10/01/2017;AR\n"_s;
    const QString l2 = cnpjA + u";O;5,50;10/01/2017;AR\n"_s;
    const QString l3 = regA + u";H;1;11/01/2017;AR\n"_s;
    EXPECT_EQ(
        lidas(l1 + l2 + l3),
        (QStringList{u"1|0|"_s + regA + u"|H|AR|10/01/2017|15.50|"_s, u"3|0|"_s + regA + u"|H|AR|11/01/2017|1.00|"_s}));
    // With summing off, the repeated line stays in the list with an error that points to the
    // first. The size is asserted because the next check reads index 1.
    const QStringList semSomar = lidas(l1 + l2, false);
    ASSERT_EQ(semSomar.size(), 2);
    EXPECT_TRUE(semSomar[1].endsWith(u"Lançamento em duplicidade, já consta na linha \"1\", corrija ou habilite a"
                                     u" opção de somar automático."_s))
        << semSomar[1].toStdString();
}

TEST_F(ImportaEventual, BothDirectionsReplaceReceivableAndPayableButKeepRowsToBeBilled)
{
    guardarAnteriores();
    lidas(regA + u";O;12;10/01/2017;AP"_s);
    // The file has only a payable line, yet the former receivable of 90 is gone too: importing
    // both directions clears both, even one for which the file brings nothing. The row of type F
    // stays.
    EXPECT_EQ(gravadas(), (QStringList{u"F|0|H|70.00"_s, u"P|"_s + regA + u"|O|12.00"_s}));
}

TEST_F(ImportaEventual, OnlyReceivableLeavesPayableAndBilledRows)
{
    guardarAnteriores();
    // The AP line is left out of the list altogether instead of being marked as an error. The
    // former payable of 80 therefore stays, while the receivable of 90 gives way to 3.00.
    EXPECT_EQ(lidas(regA + u";H;3;10/01/2017;AR\n"_s + regA + u";H;4;10/01/2017;AP"_s, true, true),
              QStringList{u"1|0|"_s + regA + u"|H|AR|10/01/2017|3.00|"_s});
    EXPECT_EQ(gravadas(),
              (QStringList{u"F|0|H|70.00"_s, u"P|"_s + regA + u"|O|80.00"_s, u"R|"_s + regA + u"|H|3.00"_s}));
}

TEST_F(ImportaEventual, AnErrorLineWritesNothing)
{
    guardarAnteriores();
    TImportaIntercambioEventual imp;
    // The second line fails for its zero balance. It still counts as payable, so the error counter
    // overlaps the counters by direction. The first line is good but is not stored either.
    imp.Importar(Arquivo((regA + u";H;3;10/01/2017;AR\n"_s + regA + u";H;0;10/01/2017;AP\n"_s).toUtf8()));
    EXPECT_EQ(imp.QtdErros(), 1);
    EXPECT_EQ(imp.QtdReceber(), 1);
    EXPECT_EQ(imp.QtdPagar(), 1);
    EXPECT_EQ(gravadas(),
              (QStringList{u"F|0|H|70.00"_s, u"P|"_s + regA + u"|O|80.00"_s, u"R|"_s + regA + u"|H|90.00"_s}));
}

TEST_F(ImportaEventual, DatabaseErrorDuringTheReplacementKeepsTheFormerRows)
{
    guardarAnteriores();
    // The exception has to exist before the trigger that names it. Only the amount 777 is refused,
    // so the lines pass validation and the failure comes during writing.
    db.exec({u"create exception e_teste_eventual 'recusado'"_s,
             u"create trigger t_teste_eventual for intercambio_eventual before insert as begin"
             u" if (new.saldointercambio = 777) then exception e_teste_eventual; end"_s});
    TImportaIntercambioEventual imp;
    const QString erro = ErrorMessage([&] {
        imp.Importar(Arquivo((regA + u";H;3;10/01/2017;AR\n"_s + regA + u";O;777;11/01/2017;AP\n"_s).toUtf8()));
    });
    // The message must name the file line that failed. Only its beginning is compared, so the rest
    // of the text may vary.
    EXPECT_TRUE(erro.startsWith(u"Ocorreu um erro durante a gravação do arquivo. \nLinha: 2\n"_s))
        << erro.toStdString();
    // The deletions and the first insert must be undone together with the failed one; otherwise
    // the former receivable would be lost or 3.00 would appear here.
    EXPECT_EQ(gravadas(),
              (QStringList{u"F|0|H|70.00"_s, u"P|"_s + regA + u"|O|80.00"_s, u"R|"_s + regA + u"|H|90.00"_s}));
}

} // namespace importa_intercambio_eventual_test
