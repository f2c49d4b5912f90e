#pragma once
// The solvency quadro of one operator and quarter for one kind of company (the
// operator itself or, up to 200904, an insurer): the equity lines with their
// values and the participations in controlled or affiliated companies.
#include "financial/quadro_aparencia.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <optional>
#include <vector>

enum class TSolvenciaEmpresa { Operadora, Seguradora };

struct TSolvenciaPatrimonioLinha {
    QString identificador;
    QString sequencia;
    QString descricao;
    std::optional<TKVCurrency> valor;
};

struct TSolvenciaParticipacaoLinha {
    QString cpfCnpj;
    QString nome; // of the controlled company with that CNPJ; empty when none
    std::optional<TKVCurrency> valor;
};

class TSolvenciaQuadro {
public:
    TSolvenciaQuadro(const QString &operadora, const QString &trimestre, TSolvenciaEmpresa empresa);

    // "Operadora" or "Seguradora", as tipo_empresa holds it.
    static QString TipoEmpresa(TSolvenciaEmpresa empresa);
    // The key of a participation that a validation finding carries: tipo_empresa, "|"
    // and the CPF or CNPJ, with which the window selects its row.
    static QString ChaveParticipacao(const QString &tipoEmpresa, const QString &cpfCnpj);
    // The insurer part belongs to the quarters up to 200904.
    static bool TrimestreComSeguradora(const QString &trimestre);
    // The operator's negative values turn positive but on the line AEE_OPER (case
    // ignored); the insurer's always turn positive.
    static TKVCurrency ValorComSinal(TSolvenciaEmpresa empresa, const QString &identificador, const TKVCurrency &valor);

    TSolvenciaEmpresa Empresa() const { return m_empresa; }

    // The equity lines in their order and the participations by CNPJ.
    void Carregar();
    const std::vector<TSolvenciaPatrimonioLinha> &Patrimonio() const { return m_patrimonio; }
    const std::vector<TSolvenciaParticipacaoLinha> &Participacoes() const { return m_participacoes; }

    // Only the value of an equity line takes input, drawn in the input colour.
    bool PodeEditar(int linha, const QString &coluna) const;
    TQuadroAparencia Aparencia(int linha, const QString &coluna) const;
    // Stores the typed value of an equity line with its sign, rounded to the cent,
    // and reads the quadro again. A text that is no amount, an unknown line or a
    // database failure raises EKVError and changes nothing.
    void GravarValor(const QString &identificador, const QString &digitado);

    // The checks of a participation, all of them: for a new one, a CNPJ already listed
    // for this kind of company; the CNPJ itself; a CNPJ outside the controlled
    // companies of the quarter; a value of 0. Empty when it may be saved.
    void ValidarParticipacao(const QString &cpfCnpj, const TKVCurrency &valor, bool nova, TKVAlertList &alertas) const;
    // Checks and stores a participation (a new one, or the value of the one with that
    // CNPJ) and reads the quadro again; false with the alerts when it was refused.
    // A database failure raises EKVError and changes nothing.
    bool GravarParticipacao(const QString &cpfCnpj, const TKVCurrency &valor, bool nova, TKVAlertList &alertas);
    void ExcluirParticipacao(const QString &cpfCnpj);

private:
    QString m_operadora;
    QString m_trimestre;
    TSolvenciaEmpresa m_empresa;
    std::vector<TSolvenciaPatrimonioLinha> m_patrimonio;
    std::vector<TSolvenciaParticipacaoLinha> m_participacoes;
};
