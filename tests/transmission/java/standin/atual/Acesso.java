package teste.diops.atual;

// Lets the client's package reach the record.
public final class Acesso {
    public static void anotar(String... campos) {
        Registro.anotar(campos);
    }
}
