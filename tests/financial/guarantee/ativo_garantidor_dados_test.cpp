// The type of an investment asset that the list of types does not hold: while the list
// is not installed (only the row 0 every database has) the type typed is kept with one
// warning that names its file and the folder the program looks in; once the list is
// there, it decides.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "framework/data/kv_windows_alert_list.h"
#include "database/foltra_reference_lists.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_reference_folder.h"

#include <gtest/gtest.h>

namespace ativo_garantidor_dados_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

TEST(AtivoGarantidorDados, WithoutTheListATypedTypeIsKeptWithOneWarningAndOnceInstalledTheListDecides)
{
    FinancialTestDatabase db;
    ReferenceFolder referencia;
    db.CriarTrimestre(u"123456"_s, u"201704"_s);
    SetCurrent(u"123456"_s, u"201704"_s);
    const QString generico = u"O código do Tipo do Bem informado não existe.\r\nInformado: 99"_s;
    const auto alertaDoTipo = [](int tipo, TAlertType *qual = nullptr) {
        TAtivoRegistro r;
        r.insert(u"id_tipo_bem_investimento"_s, tipo);
        TKVAlertList alertas;
        AtivoGarantidorDados::ValidarInvestimento(r, alertas);
        for (const auto &a : alertas.GetAlertList())
            if (a->Text.contains(u"Tipo do Bem"_s) && !a->Text.startsWith(u"O Tipo do Bem não foi informado"_s)) {
                if (qual)
                    *qual = a->AlertType;
                return a->Text;
            }
        return QString();
    };
    db.exec({u"delete from tb_tipo_bem_investimento where id_tipo_bem_investimento <> 0"_s});
    const QString semLista = AtivoGarantidorDados::AvisoListaTiposAusente();
    EXPECT_TRUE(semLista.contains(u"TB_TIPO_BEM_INVESTIMENTO.csv"_s)) << semLista.toStdString();
    TAlertType tipoDoAlerta = TAlertType::atError;
    EXPECT_EQ(alertaDoTipo(99, &tipoDoAlerta), AtivoGarantidorDados::AvisoTipoBemSemLista(semLista, 99));
    EXPECT_EQ(tipoDoAlerta, TAlertType::atWarning);
    EXPECT_TRUE(alertaDoTipo(99).startsWith(u"O código do Tipo do Bem 99 foi aceito sem descrição.\r\n"_s + semLista));
    // 0 names no type, with or without the list.
    EXPECT_EQ(alertaDoTipo(0, &tipoDoAlerta), u"O código do Tipo do Bem informado não existe.\r\nInformado: 0"_s);
    EXPECT_EQ(tipoDoAlerta, TAlertType::atError);
    EXPECT_EQ(AtivoGarantidorDados::DescricaoTipoBem(u"99"_s), u"(sem descrição: lista não instalada)"_s);

    // The row is stored with its type, kept in the list without a description.
    TAtivoRegistro r{
        {u"codigo_ativo"_s, u"LTN1"_s}, {u"id_tipo_custodia"_s, u"SELIC"_s}, {u"id_tipo_bem_investimento"_s, 99}};
    AtivoGarantidorDados::SalvarInvestimento(r);
    EXPECT_EQ(db.scalar(u"select id_tipo_bem_investimento from ativo_investimento"_s), u"99"_s);
    EXPECT_EQ(
        db.scalar(
            u"select '[' || descricao || ']' from tb_tipo_bem_investimento where id_tipo_bem_investimento = 99"_s),
        u"[]"_s);
    EXPECT_EQ(alertaDoTipo(99, &tipoDoAlerta), AtivoGarantidorDados::AvisoTipoBemSemLista(semLista, 99));

    // A list put in the folder while the program runs decides from the next check on.
    referencia.put(u"TB_TIPO_BEM_INVESTIMENTO.csv"_s, "codigo;descricao\n1;TIPO\n");
    EXPECT_EQ(alertaDoTipo(99, &tipoDoAlerta), generico);
    EXPECT_EQ(tipoDoAlerta, TAlertType::atError);
    EXPECT_EQ(alertaDoTipo(1), QString());
    EXPECT_EQ(AtivoGarantidorDados::DescricaoTipoBem(u"1"_s), u"TIPO"_s);
    EXPECT_EQ(AtivoGarantidorDados::DescricaoTipoBem(u"99"_s), u"?"_s);
    EXPECT_EQ(db.scalar(u"select id_tipo_bem_investimento from ativo_investimento"_s), u"99"_s);
}

} // namespace ativo_garantidor_dados_test
