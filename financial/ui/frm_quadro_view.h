#pragma once
// The base of the editable section windows: the grid takes Enter, Esc and the arrows
// for itself, the quadro is read when the window is first shown, a failure to read is
// shown in a box, and a typed value the quadro refused is shown and the grids are
// redrawn from what is stored.
#include "financial/ui/linha_pedida.h"
#include "framework/ui/kv_frm_form.h"

#include <vector>

class TKVGridView;
class TQuadroGradeModel;

class TFrmQuadroView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmQuadroView(QWidget *parent = nullptr);

    // The row of a validation finding (its key, SelecionarRegistro) becomes current,
    // once the window has read its quadro.
    bool SelecionarLinha(const QString &chave) override;

protected:
    // Reads the quadro's rows again (may raise).
    virtual void LerQuadro() = 0;
    // Before the first read, when the window is first shown.
    virtual void AntesDeMostrar() {}
    // The grids whose models follow the quadro; their refusals are reported here.
    void AcompanharModelo(TQuadroGradeModel *modelo);
    // Reads the quadro and redraws its grids.
    void Recarregar();
    // Selects the row the key of a finding names, in the quadro read; false when it
    // has none. Windows whose rows findings name override it.
    virtual bool SelecionarRegistro(const QString &chave);
    // Makes the grid's row (of its data) current and scrolls to it; false when the
    // grid shows no such row.
    static bool IrPara(TKVGridView *grade, int linha);
    // The first read, with the row a finding asked for before it.
    void FirstShow() override;

private:
    void falhaAoGravar(const QString &mensagem);
    std::vector<TQuadroGradeModel *> m_modelos;
    bool m_carregado = false;
    TLinhaPedida m_linhaPedida;
};
