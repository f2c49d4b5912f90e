#pragma once
// The editable grids of the credit-risk capital windows: the fields of a parcel with
// their amounts (the nine of one counterpart in its dialog, the five of the investment
// funds), typed in the value column.
#include "financial/crc/creditos_debitos_crc_quadro.h"
#include "financial/ui/quadro_grade_model_de.h"

class TCamposCRCGradeModel : public TQuadroGradeModelDe<TCamposCRC> {
    Q_OBJECT
public:
    // The fields outlive the model.
    TCamposCRCGradeModel(TCamposCRC &campos, std::vector<TColuna> colunas, QObject *parent);

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;
};
