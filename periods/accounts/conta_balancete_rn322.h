#pragma once
// A cooperative's 8-digit account by its 7th digit: inclusion of the act account with
// the 9-digit accounts the chart has below its standard account (7th digit 0), or the
// change of the 7th digit of an 8-digit account and of its 9-digit accounts. Each
// action in one transaction.
#include <QString>
#include <QStringList>

class TContaBalanceteRN322 {
public:
    enum class TAcao { Incluir, Editar };

    // The dialog's action, selected account and description.
    void Iniciar(TAcao acao, const QString &contaSelecionada, const QString &descricaoAtual);

    static QStringList ItensDigito7();
    static QStringList Atos();

    TAcao Acao = TAcao::Incluir;
    QString id_conta; // the first 6 digits
    QString digito7;
    QString digito8;
    QString id_conta_original;
    QString descricao;
    QString ato; // the chosen act (inclusion)

    QString DigitoOriginal() const { return id_conta_original.mid(6, 1); }
    QString id_conta_completa() const;
    // The chart account with 0 as 7th digit.
    QString ContaPadrao() const;
    QString Verificar() const;
    void Gravar() const;
};
