/*
 * Builds the column description of the import file once per edition and derives the preview
 * captions from the same data. The editions differ in the layout's name and in the name of the
 * opening-balance column, which the help of the other amount columns repeats.
 */
#include "periods/import/importa_balancete_layout.h"

using namespace Qt::StringLiterals;

namespace {

TZQLayoutImportacao layoutBalancete(bool mensal)
{
    const QString saldoInicial = mensal ? u"Saldo Inicial"_s : u"Saldo Anterior"_s;
    const QString comoSaldo = u"Valor, como o "_s + saldoInicial;
    TZQLayoutImportacao layout;
    layout.Nome = mensal ? u"Balancete Mensal"_s : u"Balancete"_s;
    layout.Linha = u"uma linha por conta"_s;
    // The sample amounts form a consistent line, 185.000,50 + 2.380.000,00 - 1.680.500,50 =
    // 884.500,00, so changing one calls for changing another.
    layout.Colunas = {
        // clang-format off
        {u"Código"_s, u"Código da conta do plano de contas, só dígitos (até 20; pontos e traços são ignorados)"_s,
         u"121111011"_s},
        {u"Descrição"_s, u"Texto até 100 caracteres; vazia, vale a descrição do plano de contas"_s, u"CAIXA"_s},
        {saldoInicial, u"Valor com vírgula decimal e, se quiser, ponto de milhar; negativo com sinal -"_s,
         u"185.000,50"_s},
        {u"Débito"_s, comoSaldo, u"2.380.000,00"_s},
        {u"Crédito"_s, comoSaldo, u"1.680.500,50"_s},
        {u"Saldo Final"_s, comoSaldo, u"884.500,00"_s},
        // clang-format on
    };
    layout.Observacao = u"Se a primeira linha for o cabeçalho das colunas, marque \"Primeira linha cabeçalho\" na "
                        u"pré-visualização."_s;
    return layout;
}

} // namespace

namespace ImportaBalanceteLayout {

const TZQLayoutImportacao &Layout(bool mensal)
{
    // Both editions are built on the first call, whichever is asked for, and live until the
    // program ends, so callers may keep the reference.
    static const TZQLayoutImportacao trimestral = layoutBalancete(false);
    static const TZQLayoutImportacao doMes = layoutBalancete(true);
    return mensal ? doMes : trimestral;
}

QString CaptionsPreview(bool mensal)
{
    const TZQLayoutImportacao &layout = Layout(mensal);
    return u"Linha"_s + layout.Separador + layout.Nomes();
}

} // namespace ImportaBalanceteLayout
