/*
 * Checks a proposed eight-digit account and, if it passes, inserts it with its nine-digit
 * accounts, all with zero amounts. The checks on the typed parts come first, then the lookups in
 * the trial balance and in the period's chart, and the first failure returns its message before a
 * transaction is opened. Only the two insertion steps write.
 */
#include "monthly/balance/balancete_mensal_incluir_conta.h"

#include "framework/data/kv_data.h"
#include "monthly/balance/balancete_mensal_dao.h"
#include "monthly/balance/balancete_mensal_service.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString TBalanceteMensalIncluirConta::Incluir(TBalanceteMensalContaIncluida &c, const QString &DescricaoDigitada)
{
    if (c.digito7.trimmed().isEmpty())
        return u"Informe o 7 dígito."_s;
    // With id_conta 411111, digito7 2 and digito8 9, nova is 41111129 and base is 41111109, the
    // chart code it derives from.
    const QString nova = c.id_conta + c.digito7 + c.digito8;
    const QString base = c.id_conta + u"0"_s + c.digito8;
    c.id_conta_completa = nova;
    const QString complemento = DescricaoDigitada.trimmed();
    if (complemento.isEmpty())
        return u"Não foi informada a descrição."_s;
    if (nova.size() != 8)
        return u"Somente contas de 8 digítos podem ser incluídas."_s;
    const QString grupo = nova.left(3);
    if (!QStringList{u"311"_s, u"411"_s, u"412"_s, u"413"_s}.contains(grupo))
        return u"O grupo \""_s + grupo + u"\" não permite contas Analíticas de 13 Digítos."_s;
    TBalanceteMensalDAO dao;
    if (dao.ExisteConta(m_id, nova))
        return u"A Conta \""_s + nova + u"\" já existe no Balancete."_s;
    const QString plano = TBalanceteMensalService::PlanoContaDoPeriodo(m_id);
    const bool noPlano = !TBalanceteMensalDAO::ContasDoPlano(plano, 8, nova).isEmpty() ||
                         ((nova.startsWith(u'3') || nova.startsWith(u'4')) &&
                          !TBalanceteMensalDAO::ContasDoPlano(plano, 8, base).isEmpty());
    if (!noPlano)
        return u"A conta não existe no Plano de Contas Padrão da ANS ! "_s + base;

    TKVTransaction tx;
    dao.IncluirContaZerada(m_id, nova, c.descricao + u" - "_s + DescricaoDigitada);
    // The chart holds these accounts under base, so the seventh digit is swapped: mid(7) of
    // 411111091 is 91, which gives 411111291.
    for (const auto &n : TBalanceteMensalDAO::ContasDoPlano(plano, 9, base))
        dao.IncluirContaZerada(
            m_id, c.id_conta + c.digito7 + n.Conta.mid(7), n.Descricao + u" - "_s + DescricaoDigitada);
    tx.Commit();
    return {};
}
