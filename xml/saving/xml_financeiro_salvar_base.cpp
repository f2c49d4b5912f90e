#include "xml/saving/xml_financeiro_salvar_base.h"

#include "financial/ageing/idade_saldo_ativo_in24_entity.h"
#include "financial/ageing/idade_saldo_passivo_in24_entity.h"

namespace XSL = XMLFinanceiroSalvarLib;

TXMLFinanceiroSalvarBase::TXMLFinanceiroSalvarBase(const QString &operadora, const QString &trimestre,
                                                   const QStringList &tabelasExcluiveis)
    : m_trimestre(trimestre), m_operadoraId(operadora), m_criaTrimestre(operadora, trimestre),
      m_tabelasExcluiveis(tabelasExcluiveis)
{
}

void TXMLFinanceiroSalvarBase::ExcluirTabela(const QString &tabela)
{
    XSL::ExcluirDoTrimestre(m_tabelasExcluiveis, tabela, m_operadoraId, m_trimestre);
}

XSL::TAtualizaLinhas TXMLFinanceiroSalvarBase::Atualizar(const QString &tabela, const QStringList &colunas,
                                                         const QStringList &chaves) const
{
    return XSL::TAtualizaLinhas(tabela, colunas, chaves, m_operadoraId, m_trimestre);
}

void TXMLFinanceiroSalvarBase::TotalizarIdadeSaldo()
{
    TIdade_Saldo_Passivo_IN24DAL().Totalizar(m_operadoraId, m_trimestre);
    TIdade_Saldo_Ativo_IN24DAL().Totalizar(m_operadoraId, m_trimestre);
}

XSL::TInsereLinhas TXMLFinanceiroSalvarBase::Inserir(const QString &tabela, const QString &colunaId,
                                                     const QStringList &colunas) const
{
    return XSL::TInsereLinhas(tabela, colunaId, colunas, m_operadoraId, m_trimestre);
}

QString TXMLFinanceiroSalvarBase::DescricaoConta(const QHash<QString, QString> &plano, const QString &conta,
                                                 const QString &variante, QChar digito)
{
    const auto achada = plano.constFind(conta);
    if (achada != plano.constEnd())
        return achada.value();
    if (variante.isEmpty())
        return QString();
    const auto achadaVariante = plano.constFind(variante);
    if (achadaVariante == plano.constEnd())
        return QString();
    return XSL::DescricaoAtoCooperativo(achadaVariante.value(), digito);
}
