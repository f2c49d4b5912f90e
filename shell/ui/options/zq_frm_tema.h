#pragma once
// Options page "Tema Visual": the chosen theme is applied at once and stored in Tema.
#include "shell/ui/options/kv_tema.h"
#include "shell/ui/options/zq_frm_opcao.h"

class QListWidget;

class TZQFrmTema : public TZQFrmOpcaoPagina {
    Q_OBJECT
public:
    explicit TZQFrmTema(QWidget *parent = nullptr);

    const TKVTema &Tema() const { return m_tema; }

protected:
    void FormShow() override;

private:
    TKVTema m_tema;
    QListWidget *m_lbTema = nullptr;
};
