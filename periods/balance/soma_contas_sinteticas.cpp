/*
 * Adds analytic accounts into every shorter prefix of their code, and separates accounts with
 * movement from those without to find the ones that can go. Hierarchy is read from the codes
 * alone: an account lies under another when its code begins with the other's. The sorted list made
 * by SepararPorMovimento is what lets TemContaAbaixo search by halves.
 */
#include "periods/balance/soma_contas_sinteticas.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data_query.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace SomaContasSinteticas {

std::map<QString, TSomasConta> Somar(const QList<TContaAnaliticaValores> &contas,
                                     const std::function<void(int)> &progresso)
{
    // Collected in a pass of its own, so that passing over a detailed 9-character account does not
    // depend on the order of the list.
    QSet<QString> comProduto;
    for (const TContaAnaliticaValores &a : contas)
        if (a.Conta.size() == 13)
            comProduto.insert(a.Conta.left(9));

    std::map<QString, TSomasConta> somas;
    for (int i = 0; i < contas.size(); ++i) {
        if (progresso)
            progresso(i + 1);
        const TContaAnaliticaValores &a = contas[i];
        if (a.Conta.size() == 9 && comProduto.contains(a.Conta))
            continue;
        // Starts one character short of the code, so an account never adds to itself: 411111011
        // adds to 41111101, 4111110 and so on down to 4.
        for (int n = static_cast<int>(a.Conta.size()) - 1; n >= 1; --n) {
            // There is a 12-digit level only under 4615.
            if (n == 12 && !a.Conta.startsWith(u"4615"_s))
                continue;
            const QString prefixo = a.Conta.left(n);
            TSomasConta &s = somas[prefixo];
            s.SaldoInicial = (s.SaldoInicial + a.Valores.SaldoInicial).RoundTo(2);
            s.SaldoFinal = (s.SaldoFinal + a.Valores.SaldoFinal).RoundTo(2);
            s.Debito += a.Valores.Debito;
            s.Credito += a.Valores.Credito;
            // Tested after adding: 191000000 still counts in 19, but not in 1.
            if (prefixo == u"19"_s || prefixo == u"29"_s)
                break;
        }
    }
    return somas;
}

bool TemContaAbaixo(const QStringList &ordenadas, const QString &prefixo)
{
    // Codes beginning with prefixo sort together, straight after prefixo itself, so the first code
    // not below it settles the answer.
    const auto it = std::lower_bound(ordenadas.begin(), ordenadas.end(), prefixo);
    return it != ordenadas.end() && it->startsWith(prefixo);
}

TContasPorMovimento SepararPorMovimento(TKVQuery &contas, const QString &colunaConta, const QStringList &colunasValor)
{
    TContasPorMovimento out;
    for (; !contas.Eof(); contas.Next()) {
        bool zerada = true;
        for (const QString &coluna : colunasValor)
            zerada = zerada && QuadroValor::FromField(contas.FieldByName(coluna)).IsZero();
        (zerada ? out.SemMovimento : out.ComMovimento) << contas.FieldByName(colunaConta).toString();
    }
    // Sorted here and not left to the query, because the binary search needs QString's own order,
    // which a database collation may not follow.
    std::sort(out.ComMovimento.begin(), out.ComMovimento.end());
    return out;
}

// cada must not be zero, as it is a divisor. When parent and child are both without movement, both
// are handed over.
void ExcluirSemContaAbaixo(TSubject &subject,
                           const TContasPorMovimento &contas,
                           int cada,
                           const std::function<void(const QString &)> &excluir)
{
    subject.SubjectInfo().Max = static_cast<int>(contas.SemMovimento.size());
    for (int i = 0; i < contas.SemMovimento.size(); ++i) {
        subject.SubjectInfo().Position = i + 1;
        if ((i + 1) % cada == 0)
            subject.NotifyObservers();
        if (!TemContaAbaixo(contas.ComMovimento, contas.SemMovimento[i]))
            excluir(contas.SemMovimento[i]);
    }
}

} // namespace SomaContasSinteticas
