#include "periods/import/importa_balancete_layout.h"

using namespace Qt::StringLiterals;

namespace ImportaBalanceteLayout {

const std::vector<TColunaLayoutBalancete> &Colunas()
{
    static const std::vector<TColunaLayoutBalancete> colunas = {
        {u"Código"_s, u"Código da conta do plano de contas, só dígitos (até 20; pontos e traços são ignorados)"_s,
         u"121111011"_s},
        {u"Descrição"_s, u"Texto até 100 caracteres; vazia, vale a descrição do plano de contas"_s, u"CAIXA"_s},
        {u"Saldo Anterior"_s, u"Valor com vírgula decimal e, se quiser, ponto de milhar; negativo com sinal -"_s,
         u"185.000,50"_s},
        {u"Débito"_s, u"Valor, como o Saldo Anterior"_s, u"2.380.000,00"_s},
        {u"Crédito"_s, u"Valor, como o Saldo Anterior"_s, u"1.680.500,50"_s},
        {u"Saldo Final"_s, u"Valor, como o Saldo Anterior"_s, u"884.500,00"_s},
    };
    return colunas;
}

QString CaptionsPreview()
{
    QStringList captions{u"Linha"_s};
    for (const TColunaLayoutBalancete &c : Colunas())
        captions << c.Nome;
    return captions.join(Separador());
}

QString LinhaExemplo()
{
    QStringList valores;
    for (const TColunaLayoutBalancete &c : Colunas())
        valores << c.Exemplo;
    return valores.join(Separador());
}

} // namespace ImportaBalanceteLayout
