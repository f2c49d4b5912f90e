// The type of an investment asset that the list of types does not hold: while the list
// is not installed (only the row 0 every database has) the message names its file and
// the folder the program looks in.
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

TEST(AtivoGarantidorDados, AnUnknownTypeOfAssetNamesTheMissingList)
{
    FinancialTestDatabase db;
    ReferenceFolder referencia;
    db.CriarTrimestre(u"123456"_s, u"201704"_s);
    SetCurrent(u"123456"_s, u"201704"_s);
    const QString generico = u"O código do Tipo do Bem informado não existe.\r\nInformado: 99"_s;
    const QString semLista = FOLTRAReferenceLists::MensagemListaNaoInstalada(u"TB_TIPO_BEM_INVESTIMENTO"_s);
    const auto erroDoTipo = [] {
        TAtivoRegistro r;
        r.insert(u"id_tipo_bem_investimento"_s, 99);
        TKVAlertList alertas;
        AtivoGarantidorDados::ValidarInvestimento(r, alertas);
        for (const auto &a : alertas.GetAlertList())
            if (a->Text.startsWith(u"O código do Tipo do Bem"_s))
                return a->Text;
        return QString();
    };
    db.exec({u"delete from tb_tipo_bem_investimento where id_tipo_bem_investimento <> 0"_s});
    EXPECT_EQ(erroDoTipo(), generico + u"\r\n"_s + semLista);
    EXPECT_TRUE(semLista.contains(u"TB_TIPO_BEM_INVESTIMENTO.csv"_s)) << semLista.toStdString();
    db.exec({u"insert into tb_tipo_bem_investimento (id_tipo_bem_investimento, descricao) values (1, 'TIPO')"_s});
    EXPECT_EQ(erroDoTipo(), generico);
}

} // namespace ativo_garantidor_dados_test
