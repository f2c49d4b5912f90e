#pragma once
// The pass-on lines for their grid: the description and the values of the three months.
#include "financial/premiums/cp_repassar_quadro.h"
#include "financial/ui/quadro_grade_model.h"

class TCPRepassarGradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    // The quadro outlives the model; captions are the months as "2024/Mar".
    explicit TCPRepassarGradeModel(TCPRepassarQuadro &quadro, QObject *parent = nullptr);

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    TCPRepassarQuadro &m_quadro;
};
