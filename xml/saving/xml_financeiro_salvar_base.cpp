/*
 * Carries one operator and one quarter through the writes of the financial savers: deletes,
 * updates, inserts and ageing totals all take both from the same two fields, so callers name just
 * tables and columns. Two further helpers decide on values before a row is written. One finds an
 * account's description in a chart the caller has loaded, the other tells whether an asset's type
 * code can be stored and records a refusal or a warning when needed.
 */
#include "xml/saving/xml_financeiro_salvar_base.h"

#include "financial/ageing/idade_saldo_ativo_in24_entity.h"
#include "financial/ageing/idade_saldo_passivo_in24_entity.h"
#include "entities/reference/tb_tipo_bem_investimento_entity.h"
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "database/foltra_reference_lists.h"

using namespace Qt::StringLiterals;

namespace XSL = XMLFinanceiroSalvarLib;

TXMLFinanceiroSalvarBase::TXMLFinanceiroSalvarBase(const QString &operadora,
                                                   const QString &trimestre,
                                                   const QStringList &tabelasExcluiveis)
    : m_trimestre(trimestre), m_operadoraId(operadora), m_criaTrimestre(operadora, trimestre),
      m_tabelasExcluiveis(tabelasExcluiveis)
{
}

void TXMLFinanceiroSalvarBase::ExcluirTabela(const QString &tabela)
{
    XSL::ExcluirDoTrimestre(m_tabelasExcluiveis, tabela, m_operadoraId, m_trimestre);
}

XSL::TAtualizaLinhas
TXMLFinanceiroSalvarBase::Atualizar(const QString &tabela, const QStringList &colunas, const QStringList &chaves) const
{
    return XSL::TAtualizaLinhas(tabela, colunas, chaves, m_operadoraId, m_trimestre);
}

void TXMLFinanceiroSalvarBase::TotalizarIdadeSaldo()
{
    TIdade_Saldo_Passivo_IN24DAL().Totalizar(m_operadoraId, m_trimestre);
    TIdade_Saldo_Ativo_IN24DAL().Totalizar(m_operadoraId, m_trimestre);
}

XSL::TInsereLinhas
TXMLFinanceiroSalvarBase::Inserir(const QString &tabela, const QString &colunaId, const QStringList &colunas) const
{
    return XSL::TInsereLinhas(tabela, colunaId, colunas, m_operadoraId, m_trimestre);
}

// An exact match wins even when its description is empty. Otherwise the variant account's
// description is reworked with digito, and an empty result means that neither account was found.
QString TXMLFinanceiroSalvarBase::DescricaoConta(const QHash<QString, QString> &plano,
                                                 const QString &conta,
                                                 const QString &variante,
                                                 QChar digito)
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

// False means the asset must be left out, and the reason is already recorded under elemento. True
// can also mean that the code was not judged here: blank, zero and non-numeric texts pass, as does
// a number too large for int, because toInt then fails.
bool TXMLFinanceiroSalvarBase::TipoBemGravavel(const QString &tipo, const QString &elemento)
{
    const QString codigo = tipo.trimmed();
    if (codigo.isEmpty())
        return true;
    bool inteiro = false;
    const int numero = codigo.toInt(&inteiro);
    // A text that is no number is refused by the saver's own conversion, naming the
    // field; the row 0 every database has needs no list.
    if (!inteiro || numero == 0)
        return true;
    // Looked up at the first code that needs it and kept for the later ones. An empty text means
    // the list is there to check against.
    if (!m_avisoTipos)
        m_avisoTipos = AtivoGarantidorDados::AvisoListaTiposAusente();
    if (m_avisoTipos->isEmpty()) {
        if (TTB_Tipo_Bem_InvestimentoDAL().TemTipo(numero))
            return true;
        NaoGravado(elemento,
                   u"O tipo do bem %1 não está na lista de tipos de bem de investimento; o ativo não foi "
                   "importado."_s.arg(numero));
        return false;
    }
    // Without a list just the sign can be judged: -3 is refused here, while 12 goes on to be kept
    // as a code without a list.
    if (numero < 0) {
        NaoGravado(elemento,
                   u"O tipo do bem %1 não é um código de tipo de bem; o ativo não foi importado."_s.arg(numero));
        return false;
    }
    FOLTRAReferenceLists::GuardarCodigoSemLista(u"TB_TIPO_BEM_INVESTIMENTO"_s, QString::number(numero));
    // Each such code is stored, but the warning is given once per saver.
    if (!m_avisouTipos) {
        Avisar(u"tipos de bem de investimento"_s, AtivoGarantidorDados::AvisoTiposSemLista(*m_avisoTipos));
        m_avisouTipos = true;
    }
    return true;
}
