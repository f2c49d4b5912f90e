/*
 * Keeps the accepted code ranges in one table and derives from it both the code check and the
 * range list shown in the help text. The table and the layout are built on first use and returned
 * by reference, so they last as long as the program.
 */
#include "monthly/cash_flow/fluxo_caixa_mensal_layout.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace FluxoCaixaMensalLayout {

const std::vector<TFaixaCodigos> &Faixas()
{
    static const std::vector<TFaixaCodigos> faixas = {{u"101"_s, u"115"_s}, {u"201"_s, u"210"_s}, {u"301"_s, u"308"_s}};
    return faixas;
}

bool CodigoPermitido(const QString &codigo)
{
    // Text order matches numeric order only for codes of equal length: "1010" would fall between
    // "101" and "115", which is why the importer drops codes over three characters first.
    for (const TFaixaCodigos &f : Faixas())
        if (codigo >= f.Inicial && codigo <= f.Final)
            return true;
    return false;
}

const TZQLayoutImportacao &Layout()
{
    static const TZQLayoutImportacao layout = [] {
        QStringList faixas;
        for (const TFaixaCodigos &f : Faixas())
            faixas << u"de "_s + f.Inicial + u" a "_s + f.Final;
        // Gives "de 101 a 115, de 201 a 210 ou de 301 a 308"; last() needs at least one range in
        // the table.
        const QString listaFaixas = faixas.mid(0, faixas.size() - 1).join(u", "_s) + u" ou "_s + faixas.last();
        TZQLayoutImportacao l;
        l.Nome = u"Fluxo de Caixa Mensal"_s;
        l.Linha = u"uma linha por item do fluxo de caixa"_s;
        // The order is the one the importer reads by position: code 0, description 1, value 2.
        l.Colunas = {
            // clang-format off
            {u"Código"_s,
             u"Código da linha do fluxo de caixa, "_s + listaFaixas +
                 u" (os totais 100, 200, 300 e 400 são calculados). Uma linha cujo código não começa por um dígito "
                 u"ou tem mais de 3 caracteres é ignorada"_s,
             u"101"_s},
            {u"Descrição"_s, u"Texto que identifica a linha; não é gravado"_s, u"Recebimentos de Plano Saúde (+)"_s},
            {u"Valor"_s,
             u"Valor com vírgula decimal e, se quiser, ponto de milhar; negativo com sinal - (as linhas marcadas "
             u"(-) levam valor negativo); vazio vale 0"_s,
             u"1.250.000,00"_s},
            // clang-format on
        };
        l.Observacao = u"Se a primeira linha for o cabeçalho das colunas, marque \"Primeira linha contém cabeçalho\" "
                       u"na janela de importação. Os valores do arquivo substituem todos os valores da competência."_s;
        return l;
    }();
    return layout;
}

} // namespace FluxoCaixaMensalLayout
