#pragma once
// What the checks of every section share during one run of the financial validation
// (the operator and quarter, the trial balance read once, the data access and the
// findings list), and the base of the validator of each section.
#include "framework/data/kv_data_query.h"
#include "framework/system/kv_system_currency.h"
#include "validation/accounts/conta_services.h"
#include "validation/accounts/tb_in09_x_in24.h"
#include "validation/financial/balancete_trimestre.h"
#include "validation/result/zq_tb_valida_erro.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TBalanceteDAL;

struct TValidaContexto {
    TValidaContexto();
    ~TValidaContexto();
    TValidaContexto(const TValidaContexto &) = delete;
    TValidaContexto &operator=(const TValidaContexto &) = delete;

    // Reads the current operator and quarter, their kind and their trial balance.
    void Ler();
    // Ler once, for a check called outside a run.
    void Garantir();
    // Chave: the key of the row the finding is about, when there is one (see TZQTBValidaErro).
    void
    AdicionarErro(const QString &Tipo, const QString &Quadro, const QString &Erro, const QString &Chave = QString());

    // Data access and the findings list of the run.
    std::unique_ptr<TBalanceteDAL> BalanceteDAL;
    std::unique_ptr<TContaServices> ContaServices = std::make_unique<TContaServices>();
    std::unique_ptr<TZQTBValidaErro> Erros = std::make_unique<TZQTBValidaErro>();
    // The operator and quarter being validated, and their kind.
    QString IdOperadora;
    QString IdTrimestre;
    bool EAdministradoraBeneficio = false;
    bool EAdministradora = false;
    // The name of the section being checked, as the checks set it.
    QString NomeQuadro;
    // "4" for a trial balance kept at four-digit accounts.
    QString DigitoBalancete;
    bool Lido = false;
    TBalanceteTrimestre Balancete;
    // The correspondence the 200901 check uses (the built-in one unless set).
    std::unique_ptr<TTBIN09xIN24> Correspondencia;
};

// The validator of one section: its checks read and write through the shared context.
class TValidaSecao {
public:
    // The text of an amount with the mask ("###,###,###,##0.00" when blank) in the
    // program's number format, rounded to the mask's decimals with halves to the even
    // neighbour; a value whose 15-digit general text has an exponent reads 0, and a
    // residue never reads "-0,00". Two amounts are equal when their texts are.
    static void FormatarValor(const QString &Mascara, QString &Texto, double Valor);
    static void FormatarValor(const QString &Mascara, QString &Texto, const TKVCurrency &Valor);
    static QString FormatarValor(const TKVCurrency &Valor);
    static bool ValoresIguais(const TKVCurrency &a, const TKVCurrency &b);

protected:
    explicit TValidaSecao(TValidaContexto &contexto) : m_contexto(contexto) {}
    ~TValidaSecao() = default;
    TValidaSecao(const TValidaSecao &) = delete;
    TValidaSecao &operator=(const TValidaSecao &) = delete;

    void
    AdicionarErro(const QString &Tipo, const QString &Quadro, const QString &Erro, const QString &Chave = QString())
    {
        m_contexto.AdicionarErro(Tipo, Quadro, Erro, Chave);
    }
    // A statement on the operator and quarter being validated (:pid_operadora and
    // :pid_trimestre bound).
    TKVQueryPtr Consulta(const QString &sql) const;

    TValidaContexto &m_contexto;
};
