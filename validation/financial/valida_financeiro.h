#pragma once
// The financial validation of the current operator and quarter: a fixed sequence of
// checks of the trial balance against itself, the chart of the period, the previous
// quarter and the financial sections, every finding written as a row of the result
// table. A run changes nothing in the database. A database error ends the run and
// reaches the caller; the findings added before it stay in the result table. The
// checks live in one validator per section (valida_*.h); this class runs them in order.
#include "framework/files/kv_patterns.h"
#include "validation/financial/valida_secao.h"

#include <memory>
#include <vector>

// What a step reads to decide whether it applies.
struct TContextoValidacao {
    QString Trimestre;
    bool EAdministradoraBeneficio = false;
    bool EAdministradora = false;
    // "4" for a trial balance kept at four-digit accounts.
    QString DigitoBalancete;
    // The quarter number, "01" to "04".
    QString NumeroTrimestre() const { return Trimestre.mid(4, 2); }
};

// One step of the run, in its fixed place: a check of one section's validator.
struct TPassoValidacao {
    int Numero = 0;
    const char *Nome = "";
    bool (*Aplica)(const TContextoValidacao &) = nullptr;
    void (*Executar)(TValidaContexto &) = nullptr;
};

class TValidaFinanceiro : public TSubject {
public:
    TValidaFinanceiro();
    ~TValidaFinanceiro() override;

    void Validar();
    TZQTBValidaErro &ZQTBValidaErro() { return *m_contexto->Erros; }

    // The steps in the order a run takes them.
    static const std::vector<TPassoValidacao> &Passos();
    // The numbers of the steps that a run of that context executes.
    static std::vector<int> PassosAplicaveis(const TContextoValidacao &contexto);

    // The text of an amount with the mask ("###,###,###,##0.00" when blank) in the
    // program's number format (see TValidaSecao).
    static void FormatarValor(const QString &Mascara, QString &Texto, double Valor)
    {
        TValidaSecao::FormatarValor(Mascara, Texto, Valor);
    }
    static void FormatarValor(const QString &Mascara, QString &Texto, const TKVCurrency &Valor)
    {
        TValidaSecao::FormatarValor(Mascara, Texto, Valor);
    }
    static QString FormatarValor(const TKVCurrency &Valor) { return TValidaSecao::FormatarValor(Valor); }
    static bool ValoresIguais(const TKVCurrency &a, const TKVCurrency &b) { return TValidaSecao::ValoresIguais(a, b); }

    // Chave: the key of the row the finding is about, when there is one (see TZQTBValidaErro).
    void
    AdicionarErro(const QString &Tipo, const QString &Quadro, const QString &Erro, const QString &Chave = QString());

    // The ageing comparisons of TValidaIdadeSaldo, for a check outside a run.
    void CompararIdadeSaldo(const QStringList &Contas,
                            const QString &Coluna,
                            const QString &Lado,
                            const QString &Mensagem,
                            const QString &Dias);
    void CompararIdadeSaldoIN24(const QStringList &Contas,
                                const QString &Coluna,
                                const QString &Lado,
                                const QString &Mensagem,
                                const QString &Dias);

    // The correspondence the 200901 check uses (the built-in one unless set).
    void SetCorrespondenciaIN09xIN24(std::unique_ptr<TTBIN09xIN24> correspondencia);

private:
    std::unique_ptr<TValidaContexto> m_contexto;
};
