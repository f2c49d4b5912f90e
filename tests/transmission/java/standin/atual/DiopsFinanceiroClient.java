package teste.diops.cliente;

// Stand-in of the current client's base class: records the proxy it is given.
public class DiopsFinanceiroClient {
    protected boolean construido;

    public DiopsFinanceiroClient() {
        construido = true;
    }

    public void ativarProxy(String host, String porta, String usuario, String senha) {
        teste.diops.comum.Registro.anotar("ativarProxy", host, porta, usuario, senha, "construido=" + construido);
    }
}
